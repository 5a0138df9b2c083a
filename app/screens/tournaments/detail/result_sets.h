#pragma once

#include "models/tournament_match_records.h"

#include <QList>
#include <QString>

#include <optional>

struct MatchFormat;

// One line of the result sheet: the games typed for each pair.
struct SetRowText {
  QString a;
  QString b;
  // The deciding super tie-break of a best of 3.
  bool superTiebreak = false;

  friend bool operator==(const SetRowText &, const SetRowText &) = default;
};

// The sets of a result when the lines follow the format's rules, else the first rule broken.
struct CollectedSets {
  QList<SetScore> sets;
  // Empty when the sets are accepted.
  QString error;

  bool accepted() const { return error.isEmpty(); }
};

// Checks the lines in order against the format (games of a set, sets that decide the match,
// no tie) and gathers the sets to send.
CollectedSets collectSets(const MatchFormat &format, const QList<SetRowText> &rows);

// Whether a normal set ends `winner`-`loser` under the format: at G by two, or at G+1 after
// G-1 or a tie-break; without tie-break, on by two from G-1 (8-6, 9-7).
bool isValidPadelSet(const MatchFormat &format, int winner, int loser);

// The lines a sheet opens with: the stored sets (cut to the format's sets unless free-form),
// else empty ones, with the super tie-break line marked.
QList<SetRowText> initialSetRows(const MatchFormat &format,
                                 const std::optional<QList<SetScore>> &stored);

// The most lines an americano result takes.
inline constexpr int maxFreeFormSets = 5;
