/*
 * Reads, writes and describes the match format of a phase. Stored values pass through read(),
 * which fills gaps from the phase's defaults, while toJson() and summary() apply the conditions
 * under which an option counts. The struct itself keeps options that do not currently apply, so
 * only the output hides them.
 */
#include "screens/tournaments/sets_config.h"

#include "screens/tournaments/settings_values.h"

#include <QStringList>

// Fields not named here keep their initial values: tie-break on, 6 games per set, not every set
// played.
SetsConfig SetsConfig::oneSetPhase() {
  return {.bestOf = 1, .superTiebreak = false};
}

SetsConfig SetsConfig::bestOfThreePhase() {
  return {};
}

SetsConfig SetsConfig::read(const QJsonObject &sets, const SetsConfig &defaults) {
  using namespace settings_values;
  SetsConfig config;
  const std::optional<int> bestOf = integer(sets, QStringLiteral("best_of"));
  // A stored 5 is kept, while 0 or 7 gives way to the phase's default. Games per set have no such
  // range check.
  config.bestOf = bestOf && *bestOf >= 1 && *bestOf <= 5 ? *bestOf : defaults.bestOf;
  config.tiebreak = flag(sets, QStringLiteral("tiebreak")).value_or(defaults.tiebreak);
  config.superTiebreak =
      flag(sets, QStringLiteral("super_tiebreak")).value_or(defaults.superTiebreak);
  config.setGames = integer(sets, QStringLiteral("set_games")).value_or(defaults.setGames);
  config.playAllSets = flag(sets, QStringLiteral("play_all_sets")).value_or(defaults.playAllSets);
  return config;
}

// The fields stay as they are: with best of 2 and the super tie-break on, "super_tiebreak" is
// written false yet still held as true.
QJsonObject SetsConfig::toJson(bool allowPlayAllSets) const {
  return {{QStringLiteral("best_of"), bestOf},
          {QStringLiteral("tiebreak"), tiebreak},
          {QStringLiteral("super_tiebreak"), bestOf >= 3 && superTiebreak},
          {QStringLiteral("set_games"), setGames},
          {QStringLiteral("play_all_sets"), allowPlayAllSets && playAllSets}};
}

// Games per set and the play-all option are left out, so a later read() takes them from the
// defaults it is given.
QJsonObject SetsConfig::startingJson() const {
  return {{QStringLiteral("best_of"), bestOf},
          {QStringLiteral("tiebreak"), tiebreak},
          {QStringLiteral("super_tiebreak"), superTiebreak}};
}

QString SetsConfig::summary(bool allowPlayAllSets) const {
  QStringList parts;
  if (bestOf == 1) {
    parts << QStringLiteral("Un solo set a %1 games").arg(setGames);
  } else {
    parts << QStringLiteral("Al mejor de %1 sets, cada uno a %2 games").arg(bestOf).arg(setGames);
  }
  if (bestOf >= 3 && superTiebreak) {
    parts << QStringLiteral("último set como super tie-break a 10");
  }
  // Follows the same switch as toJson(), but says nothing for a single set, where there is no
  // further set to play.
  if (allowPlayAllSets && playAllSets && bestOf > 1) {
    parts << QStringLiteral("se juegan los %1 sets siempre").arg(bestOf);
  }
  return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
