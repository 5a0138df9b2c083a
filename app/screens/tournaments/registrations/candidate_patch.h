#pragma once

#include "models/tournament_records.h"
#include "repositories/tournaments_repository.h"

#include <QJsonObject>

#include <optional>

// The players the club has for the tournament as it stands; none while it lacks either date.
std::optional<CandidatesQuery> candidatesQueryFor(const TournamentOut &tournament);
// How many players the tournament needs: an americano counts players, the rest pairs.
int candidatesTarget(const TournamentOut &tournament);
// The tournament with one suggestion of the available players card applied: a category range,
// a gender or a later end. The rest travels as it is or as null, which the service keeps.
TournamentUpdateInput candidatePatchChange(const TournamentOut &tournament,
                                           const QJsonObject &patch);
