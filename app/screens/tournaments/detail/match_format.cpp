#include "screens/tournaments/detail/match_format.h"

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
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// The entry for a match's round in a "round_sets" map: the label itself when the map is keyed
// by labels, else its phase name, which is how the tournament form keys it.
std::optional<QJsonObject> roundEntry(const QJsonObject &owner, const TournamentMatchOut &match,
                                      int drawSize) {
  const std::optional<QJsonObject> rounds =
      settings_values::object(owner, QStringLiteral("round_sets"));
  if (!rounds || !match.roundLabel) {
    return std::nullopt;
  }
  if (const auto exact = settings_values::object(*rounds, *match.roundLabel)) {
    return exact;
  }
  const QString phase = phaseNameOfLabel(*match.roundLabel, drawSize);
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
    const GroupsPlayoffSettings read = GroupsPlayoffSettings::read(settings);
    return SetsConfig::read(roundEntry(playoff, match, read.drawSize).value_or(read.playoffSets),
                            SetsConfig::bestOfThreePhase());
  }
  const int drawSize = SingleElimSettings::read(settings).drawSize;
  if (tournament.kind == u"super_n") {
    return SetsConfig::read(
        roundEntry(settings, match, drawSize).value_or(SuperNSettings::read(settings).sets),
        SetsConfig::oneSetPhase());
  }
  return SetsConfig::read(
      roundEntry(settings, match, drawSize)
          .value_or(object(settings, QStringLiteral("sets")).value_or(QJsonObject())),
      SetsConfig::bestOfThreePhase());
}

} // namespace

QString phaseNameOfLabel(const QString &label, int drawSize) {
  static const QRegularExpression shape(
      QStringLiteral("^(?:PO-)?(final|semi|4tos|8vos|16vos|32vos|3p|r(\\d+))(?:-\\d+)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch found = shape.match(label.trimmed());
  if (!found.hasMatch()) {
    return {};
  }
  const QString round = found.captured(1).toLower();
  if (round == u"3p") {
    return thirdPlacePhase;
  }
  // How many rounds are left from this one to the final, the final's included.
  static const QStringList named{QStringLiteral("final"), QStringLiteral("semi"),
                                 QStringLiteral("4tos"),  QStringLiteral("8vos"),
                                 QStringLiteral("16vos"), QStringLiteral("32vos")};
  int roundsToPlay = int(named.indexOf(round)) + 1;
  if (roundsToPlay == 0) {
    // "R64", "R128": the pairs of a full round, a power of two.
    const qint64 pairs = found.captured(2).toLongLong();
    if (pairs < 2 || pairs > (qint64(1) << 20) || (pairs & (pairs - 1)) != 0) {
      return {};
    }
    while ((qint64(1) << roundsToPlay) < pairs) {
      ++roundsToPlay;
    }
  }
  // A draw smaller than the round (its settings changed after the draw) counts from that round.
  const QStringList phases = playoffPhaseNames(std::max(drawSize, 1 << roundsToPlay), false);
  return phases.value(phases.size() - roundsToPlay);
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
