#pragma once

#include <QJsonObject>
#include <QString>

// The match format of one phase: how many sets, games per set, whether the deciding set is a
// super tie-break and whether every set is played. Read once from a sets object; written back
// as exactly its five keys.
struct SetsConfig {
  int bestOf = 3;
  // No control of its own: carried through.
  bool tiebreak = true;
  // Kept while hidden (best of 1 or 2), so going back to 3 shows it as it was.
  bool superTiebreak = true;
  // Kept as stored even outside the offered 3 to 12.
  int setGames = 6;
  bool playAllSets = false;

  // What a phase plays where its sets object leaves a key out, the same in the form, the result
  // sheet and a new tournament's settings: one set, without a super tie-break, in a group phase
  // and a super N; the best of 3 with a super tie-break to 10 in every other phase.
  static SetsConfig oneSetPhase();
  static SetsConfig bestOfThreePhase();

  // Values missing, of another type or (for "best_of") outside 1 to 5 read as the phase's
  // `defaults`.
  static SetsConfig read(const QJsonObject &sets, const SetsConfig &defaults);
  // The five keys; the super tie-break is off below three sets, and every set is played only
  // where the caller offers that option.
  QJsonObject toJson(bool allowPlayAllSets) const;
  // The three keys a phase of a new tournament starts with: "best_of", "tiebreak" and
  // "super_tiebreak".
  QJsonObject startingJson() const;
  // "Al mejor de 3 sets, cada uno a 6 games, último set como super tie-break a 10."
  QString summary(bool allowPlayAllSets) const;

  friend bool operator==(const SetsConfig &, const SetsConfig &) = default;
};
