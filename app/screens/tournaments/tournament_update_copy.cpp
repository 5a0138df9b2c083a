/*
 * Prepares what is needed to change an existing tournament: a full update input filled from the
 * current record, and the list reload that follows a successful change. A caller takes the copy,
 * overwrites the values it wants to change and sends it.
 */
#include "screens/tournaments/tournament_update_copy.h"

#include "providers/tournament_providers.h"

// The fields are written out one by one, the null ones too, so that what is copied and what is
// withheld can be read here. Designated initializers must follow the declaration order of
// TournamentUpdateInput. A field added there and not here would silently take its default value.
TournamentUpdateInput tournamentUpdateCopy(const TournamentOut &tournament) {
  return TournamentUpdateInput{.name = tournament.name,
                               .kind = tournament.kind,
                               .format = tournament.format,
                               .settings = std::nullopt,
                               .categoryMode = tournament.categoryMode,
                               .minCategoryLevel = tournament.minCategoryLevel,
                               .maxCategoryLevel = tournament.maxCategoryLevel,
                               .categorySum = tournament.categorySum,
                               .genderType = tournament.genderType,
                               .status = std::nullopt,
                               .startsAt = tournament.startsAt,
                               .endsAt = tournament.endsAt,
                               .inscriptionDeadline = tournament.inscriptionDeadline,
                               .maxPairs = tournament.maxPairs,
                               .allowSoloRegistration = tournament.allowSoloRegistration,
                               .matchDurationMinutes = std::nullopt,
                               .schedulingMode = std::nullopt,
                               .pricePerPairCents = std::nullopt,
                               .pricePerPlayerCents = std::nullopt,
                               .currency = std::nullopt,
                               .prizes = std::nullopt};
}

LastingEffects<TournamentOut> tournamentChangeEffects(const WeakContainer &container) {
  return reloadEffects<TournamentOut>(container, tournamentsListProvider);
}
