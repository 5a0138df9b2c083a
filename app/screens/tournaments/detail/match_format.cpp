#include "screens/tournaments/detail/match_format.h"

#include "models/round_labels.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/americano_settings.h"
#include "screens/tournaments/elimination_settings.h"
#include "screens/tournaments/round_robin_settings.h"
#include "screens/tournaments/sets_config.h"
#include "screens/tournaments/settings_values.h"
#include "screens/tournaments/tournament_phases.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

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

// The sets of the match's phase as the tournament form reads and shows them: the same object,
// with the same phase defaults for what it leaves out.
SetsConfig phaseSets(const QJsonObject &settings, const TournamentOut &tournament,
                     const TournamentMatchOut &match) {
  using settings_values::object;
  if (tournament.kind == u"groups_playoff") {
    if (match.group) {
      return SetsConfig::read(GroupsPlayoffSettings::read(settings).groupSets,
                              SetsConfig::oneSetPhase());
    }
    const QJsonObject playoff = object(settings, QStringLiteral("playoff")).value_or(QJsonObject());
    return SetsConfig::read(
        roundEntry(playoff, match).value_or(GroupsPlayoffSettings::read(settings).playoffSets),
        SetsConfig::bestOfThreePhase());
  }
  if (tournament.kind == u"super_n") {
    return SetsConfig::read(
        roundEntry(settings, match).value_or(SuperNSettings::read(settings).sets),
        SetsConfig::oneSetPhase());
  }
  return SetsConfig::read(
      roundEntry(settings, match)
          .value_or(object(settings, QStringLiteral("sets")).value_or(QJsonObject())),
      SetsConfig::bestOfThreePhase());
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
  const SetsConfig sets = phaseSets(settings, tournament, match);
  // A best of 2 or 4 is played as the best of 3.
  format.bestOf = sets.bestOf == 1 || sets.bestOf == 5 ? sets.bestOf : 3;
  // The form writes no super tie-break below three sets, whatever its hidden switch holds.
  format.superTiebreak = sets.superTiebreak && format.bestOf >= 3;
  format.setGames = std::clamp(sets.setGames, 2, 20);
  format.playAllSets = sets.playAllSets;
  format.tiebreak = sets.tiebreak;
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
