#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the live tournaments section shows, worked out from values alone.
namespace today {

// The tournaments being played at now, in the list's order.
QList<TournamentOut> liveTournaments(const QList<TournamentOut> &tournaments, const QDateTime &now);

// The matches in play at now, by court name as a person reads it (no name reads as empty).
QList<TournamentMatchOut> matchesInPlay(const QList<TournamentMatchOut> &matches,
                                        const QDateTime &now);

// Matches still to come that are unscheduled or start on now's local date.
int matchesStillToPlayToday(const QList<TournamentMatchOut> &matches, const QDateTime &now);

// The card's line under the matches in play, empty when there is none to show.
QString stillToPlayText(int inPlay, int stillToPlay);

// "Pareja A  vs  Pareja B".
QString matchPairsText(const TournamentMatchOut &match);
// The round, else the group, else empty.
QString matchCaption(const TournamentMatchOut &match);
QString matchCourtText(const TournamentMatchOut &match);

} // namespace today
