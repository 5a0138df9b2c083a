#include "screens/tournaments/tournament_write_effects.h"

#include "providers/tournament_providers.h"

const QString tournamentWriteMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá el torneo antes de volver a intentarlo.");

void reloadTournamentParts(const WeakContainer &container, const QString &tournamentId,
                           TournamentParts parts) {
  if (parts.list) {
    container.invalidate(tournamentsListProvider);
  }
  if (parts.matches) {
    container.invalidate(tournamentMatchesProvider(tournamentId));
  }
  if (parts.agenda) {
    container.invalidate(tournamentSlotsProvider(tournamentId));
  }
  if (parts.groups) {
    container.invalidate(tournamentGroupsProvider(tournamentId));
  }
  if (parts.bracket) {
    container.invalidate(tournamentBracketProvider(tournamentId));
  }
  if (parts.standings) {
    container.invalidate(tournamentLeagueStandingsProvider(tournamentId));
    container.invalidate(tournamentAmericanoStandingsProvider(tournamentId));
    container.invalidate(tournamentManualStandingsProvider(tournamentId));
  }
  if (parts.registrations) {
    container.invalidate(tournamentRegistrationsProvider(tournamentId));
  }
}

QCoro::Task<> readTournamentPartsAgain(WeakContainer container, QString tournamentId,
                                       TournamentParts parts) {
  reloadTournamentParts(container, tournamentId, parts);
  // The rest of the page follows the matches, which every part of it is drawn from, and the
  // registrations, which a sheet that closes over them must show; a write that changes none of
  // them is seen in the list.
  if (parts.matches) {
    co_await container.future(tournamentMatchesProvider(tournamentId));
  }
  if (parts.registrations) {
    co_await container.future(tournamentRegistrationsProvider(tournamentId));
  }
  if (!parts.matches && !parts.registrations) {
    co_await container.future(tournamentsListProvider);
  }
}
