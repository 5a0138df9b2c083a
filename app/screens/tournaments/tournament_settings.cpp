/*
 * Builds the starting settings of a tournament kind and merges an editor's output into an existing
 * settings map. Both functions work on values and return a new map, so the maps passed in stay
 * unchanged and no state is kept between calls.
 */
#include "screens/tournaments/tournament_settings.h"

#include "screens/tournaments/sets_config.h"
#include "screens/tournaments/tiebreakers.h"

#include <QJsonArray>

namespace {

// Shared by the kinds that carry a "points" map, so they start with the same scoring: 2 for a win,
// 0 for a loss and no bonus.
QJsonObject matchPoints() {
  return {{QStringLiteral("win"), 2}, {QStringLiteral("loss"), 0}, {QStringLiteral("bonus"), 0}};
}

// The array keeps the order of allTiebreakers().
QJsonArray tiebreakers() {
  return QJsonArray::fromStringList(allTiebreakers());
}

} // namespace

QJsonObject defaultSettingsFor(const QString &kind) {
  if (kind == QStringLiteral("single_elimination")) {
    return {{QStringLiteral("draw_size"), 16},
            {QStringLiteral("third_place"), false},
            {QStringLiteral("golden_point"), true},
            {QStringLiteral("seeding"), QStringLiteral("ranking")},
            {QStringLiteral("sets"), SetsConfig::bestOfThreePhase().startingJson()},
            {QStringLiteral("byes_auto"), true}};
  }
  // Here the draw settings sit inside "playoff", not at the top level as in single elimination,
  // and each stage has its own sets. The numbers fit together: with 2 qualifiers per group, four
  // groups fill the draw of 8.
  if (kind == QStringLiteral("groups_playoff")) {
    return {{QStringLiteral("group_size"), 4},
            {QStringLiteral("qualifiers_per_group"), 2},
            {QStringLiteral("points"), matchPoints()},
            {QStringLiteral("tiebreakers"), tiebreakers()},
            {QStringLiteral("golden_point"), true},
            {QStringLiteral("group_sets"), SetsConfig::oneSetPhase().startingJson()},
            {QStringLiteral("playoff"),
             QJsonObject{{QStringLiteral("draw_size"), 8},
                         {QStringLiteral("auto_crossings"), true},
                         {QStringLiteral("third_place"), false},
                         {QStringLiteral("sets"), SetsConfig::bestOfThreePhase().startingJson()}}}};
  }
  // "golden_point" appears twice with different roles: as a key with a boolean, and as the text
  // value of "tie_break_policy".
  if (kind == QStringLiteral("americano")) {
    return {{QStringLiteral("rounds"), 7},
            {QStringLiteral("scoring_mode"), QStringLiteral("games")},
            {QStringLiteral("points_per_game"), 1},
            {QStringLiteral("target_score"), 32},
            {QStringLiteral("match_duration_minutes"), 25},
            {QStringLiteral("games_per_match"), 6},
            {QStringLiteral("golden_point"), true},
            {QStringLiteral("rest_between_rounds_minutes"), 4},
            {QStringLiteral("tie_break_policy"), QStringLiteral("golden_point")},
            {QStringLiteral("games_with_tiebreak"), false}};
  }
  if (kind == QStringLiteral("league")) {
    return {{QStringLiteral("mode"), QStringLiteral("single")},
            {QStringLiteral("points"), matchPoints()},
            {QStringLiteral("tiebreakers"), tiebreakers()},
            {QStringLiteral("golden_point"), true},
            {QStringLiteral("sets"), SetsConfig::bestOfThreePhase().startingJson()}};
  }
  if (kind == QStringLiteral("super_n")) {
    return {{QStringLiteral("pairs_count"), 8},
            {QStringLiteral("mode"), QStringLiteral("single")},
            {QStringLiteral("game_points"), 4},
            {QStringLiteral("set_games"), 6},
            {QStringLiteral("golden_point"), true},
            {QStringLiteral("sets"), SetsConfig::oneSetPhase().startingJson()},
            {QStringLiteral("points"), matchPoints()},
            {QStringLiteral("tiebreakers"), tiebreakers()}};
  }
  return {};
}

QJsonObject settingsOver(const QJsonObject &previous, const QJsonObject &emitted,
                         const QStringList &owned) {
  QJsonObject merged = previous;
  // Removal comes first so that an owned key the editor left out disappears. With draw_size 16 and
  // byes_auto in `previous`, both owned, and only draw_size 32 emitted, the result has draw_size
  // 32 and no byes_auto.
  for (const QString &key : owned) {
    merged.remove(key);
  }
  // The merge is shallow: an emitted "playoff" object replaces the previous one whole, inner keys
  // included. An emitted key is written even if it is not listed in `owned`.
  for (auto it = emitted.begin(); it != emitted.end(); ++it) {
    merged.insert(it.key(), it.value());
  }
  return merged;
}
