#pragma once

#include "standin_state.h"

#include <QString>

namespace demo {
inline const QString demoClubId = QStringLiteral("club-demo");
inline const QString demoClubName = QStringLiteral("Club Demo");
inline const QString demoClubPassword = QStringLiteral("demo1234");
inline const QString demoAdminEmail = QStringLiteral("admin@clubdemo.com.ar");
inline const QString coachEmail = QStringLiteral("profe@clubdemo.com.ar");
inline const QString receptionEmail = QStringLiteral("recepcion@clubdemo.com.ar");
inline const QString tournamentAdminEmail = QStringLiteral("torneos@clubdemo.com.ar");
inline const QString newClubId = QStringLiteral("club-nuevo");
inline const QString newClubName = QStringLiteral("Club Nuevo");
inline const QString newClubPassword = QStringLiteral("nuevo1234");
inline const QString newClubAdminEmail = QStringLiteral("hola@clubnuevo.com.ar");
} // namespace demo

// Two clubs to sign in with: "Club Demo", set up and verified, with courts, opening hours,
// prices and players; "Club Nuevo", which has not finished its onboarding. Plus three more
// accounts of Club Demo: a coach whose only role is "coach", the front desk
// ("staff_recepcion") and whoever runs its tournaments ("tournament_admin").
void seedDemoData(StandinState &state);
