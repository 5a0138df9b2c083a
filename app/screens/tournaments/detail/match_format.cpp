#include "screens/tournaments/detail/match_format.h"

#include "models/round_labels.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/americano_settings.h"
#include "screens/tournaments/settings_values.h"
#include "screens/tournaments/tournament_phases.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// A number of the settings cut to an integer; a value of another type reads as absent.
std::optional<int> wholeNumber(const QJsonObject &format, const QString &key) {
  const QJsonValue value = format.value(key);
  if (!value.isDouble()) {
    return std::nullopt;
  }
  return int(std::clamp(value.toDouble(), -1e6, 1e6));
}

// The entry for a match's round in a "round_sets" map: the label itself when the map is keyed
// by labels, else its phase name, which is how the tournament form keys it.
std::optional<QJsonObject> roundEntry(const QJsonObject &owner, const TournamentMatchOut &match) {
  const std::optional<QJsonObject> rounds =
      settings_values::object(owner, QStringLiteral("round_sets"));
  if (!rounds || !match.roundLabel) {
    return std::nullopt;
  }
  if (const auto exact = settings_values::object(*rounds, *match.roundLabel)) {
    return exact;
  }
  const QString phase = phaseNameOfLabel(*match.roundLabel);
  if (phase.isEmpty()) {
    return std::nullopt;
  }
  return settings_values::object(*rounds, phase);
}

QJsonObject phaseFormat(const QJsonObject &settings, const TournamentOut &tournament,
                        const TournamentMatchOut &match) {
  using settings_values::object;
  if (tournament.kind == u"groups_playoff") {
    if (match.group) {
      return object(settings, QStringLiteral("group_sets")).value_or(QJsonObject());
    }
    const std::optional<QJsonObject> playoff = object(settings, QStringLiteral("playoff"));
    if (!playoff) {
      return {};
    }
    return roundEntry(*playoff, match)
        .value_or(object(*playoff, QStringLiteral("sets")).value_or(QJsonObject()));
  }
  return roundEntry(settings, match)
      .value_or(object(settings, QStringLiteral("sets")).value_or(QJsonObject()));
}

} // namespace

QString phaseNameOfLabel(const QString &label) {
  static const QRegularExpression shape(
      QStringLiteral("^(?:PO-)?(final|semi|4tos|8vos|16vos|32vos|r64|3p)(?:-\\d+)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch found = shape.match(label.trimmed());
  if (!found.hasMatch()) {
    return {};
  }
  // The form names the third place and the round of 64 otherwise than the labels' texts do.
  const QString round = found.captured(1).toLower();
  if (round == u"3p") {
    return thirdPlacePhase;
  }
  if (round == u"32vos" || round == u"r64") {
    return QStringLiteral("Treintaidosavos");
  }
  return roundDisplayName(round);
}

MatchFormat resolveMatchFormat(const TournamentOut &tournament, const TournamentMatchOut &match) {
  const QJsonObject settings = tournament.settings.value_or(QJsonObject());
  MatchFormat format;
  format.kind = tournament.kind;
  if (format.isFreeForm()) {
    format.bestOf = 1;
    const AmericanoSettings americano = AmericanoSettings::read(settings, std::nullopt);
    format.tiesAllowed =
        americano.scoringMode == u"time" || americano.tieBreakPolicy == u"leave_tied";
    return format;
  }
  const QJsonObject sets = phaseFormat(settings, tournament, match);
  const int bestOf = wholeNumber(sets, QStringLiteral("best_of")).value_or(3);
  format.bestOf = bestOf == 1 || bestOf == 5 ? bestOf : 3;
  format.superTiebreak =
      settings_values::flag(sets, QStringLiteral("super_tiebreak")).value_or(false);
  format.setGames = std::clamp(wholeNumber(sets, QStringLiteral("set_games")).value_or(6), 2, 20);
  format.playAllSets = settings_values::flag(sets, QStringLiteral("play_all_sets")).value_or(false);
  format.tiebreak = settings_values::flag(sets, QStringLiteral("tiebreak")).value_or(true);
  return format;
}

QString MatchFormat::describe() const {
  if (isFreeForm()) {
    return QStringLiteral("Americano · cargá los games del partido");
  }
  const QString sets =
      tiebreak ? QStringLiteral("a %1 con tie-break a %2").arg(setGames).arg(setGames + 1)
               : QStringLiteral("a %1 con diferencia de 2").arg(setGames);
  if (bestOf == 1) {
    return QStringLiteral("Al mejor de 1 set (") + sets + QLatin1Char(')');
  }
  if (bestOf == 3 && superTiebreak) {
    return QStringLiteral("Al mejor de 3 sets · 3er set con super tie-break a 10");
  }
  if (playAllSets) {
    return QStringLiteral("Se juegan los %1 sets · ").arg(bestOf) + sets;
  }
  return QStringLiteral("Al mejor de %1 sets · ").arg(bestOf) + sets;
}
