#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QDateTime>

// Whether a tournament is being played now and whether one of its matches is in play or still
// to come. The caller passes "now"; timestamps are compared as instants whatever their zone.

bool isTournamentLive(const TournamentOut &tournament, const QDateTime &now);
bool isMatchOngoing(const TournamentMatchOut &match, const QDateTime &now);
bool isMatchUpcoming(const TournamentMatchOut &match, const QDateTime &now);
