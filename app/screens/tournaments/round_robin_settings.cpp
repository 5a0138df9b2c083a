/*
 * Converts a tournament's free-form settings into typed values for the league and the super N, and
 * back again. Each read() starts from a struct holding its defaults and replaces them key by key
 * through the typed helpers, so a missing or mistyped key never makes the whole read fail.
 * toJson() writes the same keys that keys() lists; a new setting has to be added to the struct,
 * keys(), read() and toJson() together.
 */
#include "screens/tournaments/round_robin_settings.h"

#include "screens/tournaments/settings_values.h"
#include "screens/tournaments/tiebreakers.h"

#include <QJsonArray>
#include <QList>

namespace {

using namespace settings_values;

} // namespace

const QStringList &LeagueSettings::keys() {
  static const QStringList list{QStringLiteral("mode"), QStringLiteral("points"),
                                QStringLiteral("tiebreakers"), QStringLiteral("golden_point"),
                                QStringLiteral("sets")};
  return list;
}

// Each fallback is the member's own initial value, still in place when value_or() looks at it.
// Missing tiebreakers become the full list, but a stored empty array stays empty.
LeagueSettings LeagueSettings::read(const QJsonObject &settings) {
  LeagueSettings read;
  read.mode = text(settings, QStringLiteral("mode")).value_or(read.mode);
  read.points = object(settings, QStringLiteral("points")).value_or(QJsonObject());
  read.tiebreakers = texts(settings, QStringLiteral("tiebreakers")).value_or(allTiebreakers());
  read.goldenPoint = flag(settings, QStringLiteral("golden_point")).value_or(read.goldenPoint);
  read.sets = object(settings, QStringLiteral("sets")).value_or(QJsonObject());
  return read;
}

QJsonObject LeagueSettings::toJson() const {
  return {{QStringLiteral("mode"), mode},
          {QStringLiteral("points"), points},
          {QStringLiteral("tiebreakers"), QJsonArray::fromStringList(tiebreakers)},
          {QStringLiteral("golden_point"), goldenPoint},
          {QStringLiteral("sets"), sets}};
}

const QStringList &SuperNSettings::keys() {
  static const QStringList list{QStringLiteral("pairs_count"),  QStringLiteral("mode"),
                                QStringLiteral("game_points"),  QStringLiteral("set_games"),
                                QStringLiteral("golden_point"), QStringLiteral("sets"),
                                QStringLiteral("points"),       QStringLiteral("tiebreakers")};
  return list;
}

// These are choices to offer, not a limit: read() keeps a stored count of 7 as it is.
const QList<int> &SuperNSettings::offeredPairs() {
  static const QList<int> list{6, 8, 10, 12, 14, 16};
  return list;
}

SuperNSettings SuperNSettings::read(const QJsonObject &settings) {
  SuperNSettings read;
  read.pairsCount = integer(settings, QStringLiteral("pairs_count")).value_or(read.pairsCount);
  read.mode = text(settings, QStringLiteral("mode")).value_or(read.mode);
  const int gamePoints = integer(settings, QStringLiteral("game_points")).value_or(4);
  // A stored 6 stays 6, while 3 or 9 becomes 4, the same as a missing value.
  read.gamePoints = gamePoints >= 4 && gamePoints <= 7 ? gamePoints : 4;
  read.goldenPoint = flag(settings, QStringLiteral("golden_point")).value_or(read.goldenPoint);
  // Only a missing or mistyped object gets the single set; a stored empty object stays without
  // "best_of".
  read.sets = object(settings, QStringLiteral("sets"))
                  .value_or(QJsonObject{{QStringLiteral("best_of"), 1}});
  const std::optional<int> setGames = integer(settings, QStringLiteral("set_games"));
  // The sets' own value wins. A top-level 4 beside {"best_of": 1} gives {"best_of": 1,
  // "set_games": 4}, but sets that already hold 6 keep it.
  if (setGames && !read.sets.contains(QStringLiteral("set_games"))) {
    read.sets.insert(QStringLiteral("set_games"), *setGames);
  }
  read.points = object(settings, QStringLiteral("points")).value_or(QJsonObject());
  read.tiebreakers = texts(settings, QStringLiteral("tiebreakers")).value_or(allTiebreakers());
  return read;
}

QJsonObject SuperNSettings::toJson() const {
  return {{QStringLiteral("pairs_count"), pairsCount},
          {QStringLiteral("mode"), mode},
          {QStringLiteral("game_points"), gamePoints},
          {QStringLiteral("set_games"), integer(sets, QStringLiteral("set_games")).value_or(6)},
          {QStringLiteral("golden_point"), goldenPoint},
          {QStringLiteral("sets"), sets},
          {QStringLiteral("points"), points},
          {QStringLiteral("tiebreakers"), QJsonArray::fromStringList(tiebreakers)}};
}
