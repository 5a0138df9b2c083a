/*
 * Selects and words what the live tournament cards show, from lists and a time passed in. One
 * group of functions filters, sorts or counts tournaments and matches, leaving the live, ongoing
 * and upcoming tests to the model helpers; the other turns a match or the counts into Spanish text
 * with fallbacks for missing values.
 */
#include "screens/today/today_live_tournaments_rules.h"

#include "models/round_labels.h"
#include "models/tournament_live.h"
#include "screens/today/today_live_courts_rules.h"

#include <algorithm>

namespace today {

QList<TournamentOut> liveTournaments(const QList<TournamentOut> &tournaments,
                                     const QDateTime &now) {
  QList<TournamentOut> live;
  std::copy_if(
      tournaments.begin(), tournaments.end(), std::back_inserter(live),
      [&now](const TournamentOut &tournament) { return isTournamentLive(tournament, now); });
  return live;
}

QList<TournamentMatchOut> matchesInPlay(const QList<TournamentMatchOut> &matches,
                                        const QDateTime &now) {
  QList<TournamentMatchOut> inPlay;
  std::copy_if(matches.begin(), matches.end(), std::back_inserter(inPlay),
               [&now](const TournamentMatchOut &match) { return isMatchOngoing(match, now); });
  // Matches with no court name compare as empty and come first. The stable sort keeps matches on
  // the same court in their incoming order.
  std::stable_sort(
      inPlay.begin(), inPlay.end(), [](const TournamentMatchOut &a, const TournamentMatchOut &b) {
        return namesInOrder(a.courtName.value_or(QString()), b.courtName.value_or(QString()));
      });
  return inPlay;
}

int matchesStillToPlayToday(const QList<TournamentMatchOut> &matches, const QDateTime &now) {
  // Both dates are taken in local time. At UTC-3, a match at 01:00 UTC on the 2nd is played at
  // 22:00 on the 1st and counts for the 1st.
  const QDate today = now.toLocalTime().date();
  return static_cast<int>(
      std::count_if(matches.begin(), matches.end(), [&](const TournamentMatchOut &match) {
        return isMatchUpcoming(match, now) &&
               (!match.startsAt || match.startsAt->toLocalTime().date() == today);
      }));
}

QString stillToPlayText(int inPlay, int stillToPlay) {
  if (inPlay > 0)
    return stillToPlay > 0 ? QStringLiteral("+ %1 por jugar").arg(stillToPlay) : QString();
  return stillToPlay == 0 ? QStringLiteral("Sin partidos en curso ahora.")
                          : QStringLiteral("Sin partidos en curso. %1 por jugar.").arg(stillToPlay);
}

QString matchPairsText(const TournamentMatchOut &match) {
  // Each side falls back on its own, so one known pair can face "Pareja B".
  return match.pairALabel.value_or(QStringLiteral("Pareja A")) + QStringLiteral("  vs  ") +
         match.pairBLabel.value_or(QStringLiteral("Pareja B"));
}

QString matchCaption(const TournamentMatchOut &match) {
  // Only presence is tested: a round label that is set but empty still keeps the group from being
  // used.
  if (match.roundLabel)
    return friendlyRoundLabel(match.roundLabel);
  return match.group.value_or(QString());
}

QString matchCourtText(const TournamentMatchOut &match) {
  return match.courtName.value_or(QStringLiteral("Cancha"));
}

} // namespace today
