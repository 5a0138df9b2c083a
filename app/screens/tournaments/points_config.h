#pragma once

#include <QJsonObject>
#include <QString>

// How a table counts points: fixed points per match won or lost ("match"), or points per game
// ("games") or per set ("sets") won. Every value is kept whatever the mode, so switching modes
// back and forth loses nothing; written back as exactly its five keys.
struct PointsConfig {
  // "match", "games" or "sets"; another stored text is kept until a mode is chosen.
  QString mode = QStringLiteral("match");
  int win = 2;
  int loss = 0;
  int bonus = 0;
  // At least 1 once edited; a stored value is taken as it is.
  int pointsPerUnit = 1;

  static PointsConfig read(const QJsonObject &points);
  QJsonObject toJson() const;
  // "Por partido: ganar 2 · perder 0", "Por game: 1 punto por game ganado".
  QString summary() const;
  // What the per-unit field stores for a typed number: below 1 counts as 1.
  static int pointsPerUnitFrom(int typed);

  friend bool operator==(const PointsConfig &, const PointsConfig &) = default;
};
