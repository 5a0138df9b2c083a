#pragma once

#include "support/demo_standin.h"
#include "support/opened_screen.h"

#include <QString>

class TournamentDetailScreen;

// The id of the demo club's tournament of that name, empty when there is none.
QString demoTournamentId(DemoStandin &standin, const QString &name);

// The page of the tournament opened on the panel, once it shows the tournament; nullptr when it
// did not open.
TournamentDetailScreen *openTournamentPage(OpenedScreen &opened, DemoStandin &standin,
                                           const QString &tournamentId, int height = 720);
