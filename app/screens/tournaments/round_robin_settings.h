#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The working values of the two all-against-all editors, read once from the tournament's
// settings map and written back as the keys each owns. Sub-objects are carried as read until
// their own editor hands out a new one.

// A league over several matchdays.
struct LeagueSettings {
  // "single" or "home_away"; another stored text is kept.
  QString mode = QStringLiteral("single");
  QJsonObject points;
  QStringList tiebreakers;
  bool goldenPoint = true;
  QJsonObject sets;

  static const QStringList &keys();
  static LeagueSettings read(const QJsonObject &settings);
  QJsonObject toJson() const;
};

// N fixed pairs in short matches.
struct SuperNSettings {
  // Kept as stored, even outside the offered counts.
  int pairsCount = 8;
  QString mode = QStringLiteral("single");
  // 4, 5, 6 or 7; anything else reads as 4.
  int gamePoints = 4;
  bool goldenPoint = true;
  QJsonObject sets;
  QJsonObject points;
  QStringList tiebreakers;

  static const QStringList &keys();
  static const QList<int> &offeredPairs();
  // A top-level "set_games" the sets lack is copied into them.
  static SuperNSettings read(const QJsonObject &settings);
  // "set_games" repeats the sets' own, or 6 when they have none.
  QJsonObject toJson() const;
};
