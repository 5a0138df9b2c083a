/*
 * Converts between a tournament's JSON settings map and AmericanoSettings, and words the Spanish
 * texts for the suggested rounds and the scoring mode. read() starts from the struct's defaults
 * and replaces each one with the stored value where that is acceptable, while toJson() writes the
 * whole struct back. The offered lists decide what read() accepts and also fill the form's
 * drop-downs, so changing one affects both. RoundsSuggestion supplies the default for missing
 * rounds and shares the maxRounds cap with read().
 */
#include "screens/tournaments/americano_settings.h"

#include "screens/tournaments/settings_values.h"

#include <algorithm>

namespace {

// Missing and not offered are treated alike: a stored target score of 30 is not in its list, so
// the result is the fallback 32. The fallback itself is not checked against the list, so each
// default has to stay among the offered values.
template <class T>
T offeredOr(const std::optional<T> &stored, const QList<T> &offered, T fallback) {
  return stored && offered.contains(*stored) ? *stored : fallback;
}

} // namespace

// Must name the same keys that toJson() writes, because the form passes this list to its base
// class as the keys it owns.
const QList<QString> &AmericanoSettings::keys() {
  static const QList<QString> list{QStringLiteral("rounds"),
                                   QStringLiteral("scoring_mode"),
                                   QStringLiteral("points_per_game"),
                                   QStringLiteral("target_score"),
                                   QStringLiteral("match_duration_minutes"),
                                   QStringLiteral("games_per_match"),
                                   QStringLiteral("golden_point"),
                                   QStringLiteral("rest_between_rounds_minutes"),
                                   QStringLiteral("tie_break_policy"),
                                   QStringLiteral("games_with_tiebreak")};
  return list;
}

const QList<int> &AmericanoSettings::offeredPointsPerGame() {
  static const QList<int> list{1, 2, 3};
  return list;
}

// Removing a number here makes read() turn tournaments stored with it into the default.
const QList<int> &AmericanoSettings::offeredTargetScores() {
  static const QList<int> list{16, 24, 32, 40, 48, 64};
  return list;
}

const QList<int> &AmericanoSettings::offeredMatchDurations() {
  static const QList<int> list{10, 15, 20, 25, 30, 35, 40, 45, 60};
  return list;
}

const QList<int> &AmericanoSettings::offeredGamesPerMatch() {
  static const QList<int> list{3, 4, 5, 6, 7, 8, 9};
  return list;
}

// Zero is a real choice, no rest at all, and is distinct from a missing key, which gives 4.
const QList<int> &AmericanoSettings::offeredRests() {
  static const QList<int> list{0, 2, 3, 4, 5, 6, 8, 10};
  return list;
}

// The form's tie policy drop-down spells out the same three values, so the two lists must change
// together.
const QList<QString> &AmericanoSettings::offeredTieBreakPolicies() {
  static const QList<QString> list{QStringLiteral("golden_point"), QStringLiteral("tiebreak_7"),
                                   QStringLiteral("leave_tied")};
  return list;
}

AmericanoSettings AmericanoSettings::read(const QJsonObject &settings,
                                          std::optional<int> expectedPlayers) {
  using namespace settings_values;
  // The default member initialisers are the fallbacks used on the right-hand sides below.
  AmericanoSettings read;
  const std::optional<RoundsSuggestion> suggestion = RoundsSuggestion::forPlayers(expectedPlayers);
  // Stored rounds win over the suggestion. Without them, 10 expected players give 9, while 3
  // players or no number give the default 7.
  const int rounds = integer(settings, QStringLiteral("rounds"))
                         .value_or(suggestion ? suggestion->rounds : read.rounds);
  // Out-of-range rounds move to the nearest bound instead of the default: 20 becomes 15 and 0
  // becomes 1.
  read.rounds = std::clamp(rounds, 1, maxRounds);
  // Not checked against the known modes, so an unknown text survives read() and toJson()
  // unchanged.
  read.scoringMode = text(settings, QStringLiteral("scoring_mode")).value_or(read.scoringMode);
  read.pointsPerGame = offeredOr(integer(settings, QStringLiteral("points_per_game")),
                                 offeredPointsPerGame(), read.pointsPerGame);
  read.targetScore = offeredOr(integer(settings, QStringLiteral("target_score")),
                               offeredTargetScores(), read.targetScore);
  read.matchDurationMinutes = offeredOr(integer(settings, QStringLiteral("match_duration_minutes")),
                                        offeredMatchDurations(), read.matchDurationMinutes);
  read.gamesPerMatch = offeredOr(integer(settings, QStringLiteral("games_per_match")),
                                 offeredGamesPerMatch(), read.gamesPerMatch);
  read.goldenPoint = flag(settings, QStringLiteral("golden_point")).value_or(read.goldenPoint);
  read.restBetweenRoundsMinutes =
      offeredOr(integer(settings, QStringLiteral("rest_between_rounds_minutes")), offeredRests(),
                read.restBetweenRoundsMinutes);
  read.tieBreakPolicy = offeredOr(text(settings, QStringLiteral("tie_break_policy")),
                                  offeredTieBreakPolicies(), read.tieBreakPolicy);
  read.gamesWithTiebreak =
      flag(settings, QStringLiteral("games_with_tiebreak")).value_or(read.gamesWithTiebreak);
  return read;
}

QJsonObject AmericanoSettings::toJson() const {
  return {{QStringLiteral("rounds"), rounds},
          {QStringLiteral("scoring_mode"), scoringMode},
          {QStringLiteral("points_per_game"), pointsPerGame},
          {QStringLiteral("target_score"), targetScore},
          {QStringLiteral("match_duration_minutes"), matchDurationMinutes},
          {QStringLiteral("games_per_match"), gamesPerMatch},
          {QStringLiteral("golden_point"), goldenPoint},
          {QStringLiteral("rest_between_rounds_minutes"), restBetweenRoundsMinutes},
          {QStringLiteral("tie_break_policy"), tieBreakPolicy},
          {QStringLiteral("games_with_tiebreak"), gamesWithTiebreak}};
}

std::optional<RoundsSuggestion> RoundsSuggestion::forPlayers(std::optional<int> expectedPlayers) {
  if (!expectedPlayers || *expectedPlayers < 4) {
    return std::nullopt;
  }
  // 8 players give 7 rounds and 16 give 15, both uncapped. 20 would need 19, so rounds is 15 and
  // capped is set.
  const int full = *expectedPlayers - 1;
  return RoundsSuggestion{*expectedPlayers, std::min(full, AmericanoSettings::maxRounds),
                          full > AmericanoSettings::maxRounds};
}

QString RoundsSuggestion::text(int current) const {
  const QString p = QString::number(players);
  const QString s = QString::number(rounds);
  // Tested before completeWith(), which compares with the capped number: 20 players and 15 rounds
  // would otherwise be reported as a full rotation although 19 are needed.
  if (capped) {
    return QStringLiteral("Con ") + p +
           QStringLiteral(" jugadores, un americano completo necesitaría ") +
           QString::number(players - 1) + QStringLiteral(" rondas. El tope actual es ") + s +
           QStringLiteral(" (cada jugador juega con ") + s +
           QStringLiteral(" compañeros distintos).");
  }
  // Names the rounds chosen, not those suggested: 8 players with 9 rounds read as complete with 9.
  if (completeWith(current)) {
    return QStringLiteral("Americano completo: con ") + p + QStringLiteral(" jugadores y ") +
           QString::number(current) +
           QStringLiteral(" rondas, cada jugador juega con cada otro como compañero al menos una "
                          "vez.");
  }
  return QStringLiteral("Sugerido para ") + p + QStringLiteral(" jugadores: ") + s +
         QStringLiteral(" rondas (N-1). Hoy tenés ") + QString::number(current) +
         QStringLiteral(", no alcanza para que jueguen todos contra todos.");
}

QString americanoScoringModeDescription(const QString &mode) {
  if (mode == QStringLiteral("time")) {
    return QStringLiteral(
        "Cada partido dura un tiempo fijo. Cuando suena el timer, gana quien tenga más games.");
  }
  if (mode == QStringLiteral("short_score")) {
    return QStringLiteral("Cada partido se juega a un puntaje objetivo (ej. 32 puntos). Gana el "
                          "primero que llega.");
  }
  // Covers "games" and also any mode not recognised above.
  return QStringLiteral(
      "Cada partido se juega a una cantidad fija de games. Gana el primero que llega.");
}
