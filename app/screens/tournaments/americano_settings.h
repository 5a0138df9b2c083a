#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The settings of an americano: players rotate partners over a number of rounds, each scored by
// games, by time or to a target score. Read once from the tournament's map; written back as
// all ten keys whatever the mode, so the values of hidden controls travel unchanged.
struct AmericanoSettings {
  int rounds = 7;
  // "games", "time" or "short_score"; another stored text is kept.
  QString scoringMode = QStringLiteral("games");
  int pointsPerGame = 1;
  int targetScore = 32;
  int matchDurationMinutes = 25;
  int gamesPerMatch = 6;
  bool goldenPoint = true;
  int restBetweenRoundsMinutes = 4;
  // "golden_point", "tiebreak_7" or "leave_tied".
  QString tieBreakPolicy = QStringLiteral("golden_point");
  bool gamesWithTiebreak = false;

  // The keys the americano editor owns, in the order it writes them.
  static const QList<QString> &keys();
  static const QList<int> &offeredPointsPerGame();
  static const QList<int> &offeredTargetScores();
  static const QList<int> &offeredMatchDurations();
  static const QList<int> &offeredGamesPerMatch();
  static const QList<int> &offeredRests();
  static const QList<QString> &offeredTieBreakPolicies();
  static constexpr int maxRounds = 15;

  // A value outside what the editor offers falls back to the key's default; rounds missing
  // take the suggestion for the expected players, else 7, and are kept within 1 to 15.
  static AmericanoSettings read(const QJsonObject &settings, std::optional<int> expectedPlayers);
  QJsonObject toJson() const;

  friend bool operator==(const AmericanoSettings &, const AmericanoSettings &) = default;
};

// The rounds after which every one of the expected players has partnered every other: one
// fewer than the players, capped at 15; none below 4 players or without a number.
struct RoundsSuggestion {
  int players = 0;
  int rounds = 0;
  // The players would need more rounds than the editor offers.
  bool capped = false;

  static std::optional<RoundsSuggestion> forPlayers(std::optional<int> expectedPlayers);
  // Whether `current` rounds already give the full rotation.
  bool completeWith(int current) const { return current >= rounds; }
  // The card's text for the rounds chosen now.
  QString text(int current) const;
};

// What the chosen way of scoring means, in one line.
QString americanoScoringModeDescription(const QString &mode);
