#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "models/tournament_records.h"
#include "repositories/tournaments_repository.h"

// The tournament as the service keeps it, for a change of one or two of its values: its
// name, kind, format, categories, gender, dates, size and solo rule travel as they are (the
// service would otherwise clear them); status, settings, prices, prizes, currency, match
// duration and scheduling travel as null, which the service keeps.
TournamentUpdateInput tournamentUpdateCopy(const TournamentOut &tournament);

// What a change of a tournament leaves once the service took it, whether or not its page is
// still there: the list the tournament's pages read it from reloads.
LastingEffects<TournamentOut> tournamentChangeEffects(const WeakContainer &container);
