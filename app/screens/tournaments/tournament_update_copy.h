#pragma once

#include "models/tournament_records.h"
#include "repositories/tournaments_repository.h"

// The tournament as the service keeps it, for a change of one or two of its values: its
// name, kind, format, categories, gender, dates, size and solo rule travel as they are (the
// service would otherwise clear them); status, settings, prices, prizes, currency, match
// duration and scheduling travel as null, which the service keeps.
TournamentUpdateInput tournamentUpdateCopy(const TournamentOut &tournament);
