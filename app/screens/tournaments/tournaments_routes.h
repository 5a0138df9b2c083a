#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The tournaments list.
QString tournaments();
// The kind picker of a new tournament.
QString newTournament();
// The quick tournament creation.
QString quickTournament();
// The form of a new tournament of that kind ("americano").
QString newTournamentOfKind(const QString &kind);
// One tournament's page.
QString tournamentDetail(const QString &tournamentId);
// The form of an existing tournament.
QString tournamentEdit(const QString &tournamentId);
// A tournament's scheduling grid.
QString tournamentAgenda(const QString &tournamentId);
} // namespace routes

// Tournaments, in section 1 of the shell. The fixed segments come before ":tournamentId", so they
// are never read as an id.
std::vector<Route> tournamentRoutes();
