#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The tournaments of each club: the tournament itself, registrations, the draw and its
// matches, court slots matched to matches by label, results and the tables they move,
// announcements, the story image and the candidates count.
void addTournamentRoutes(ServiceRouteTable &routes, StandinState &state);

// What the routes do, for the demo data to set tournaments up the same way.
QJsonObject storeTournament(StandinState &state, const QString &clubId, const QString &userId,
                            const QJsonObject &body);
QJsonObject storeRegistration(StandinState &state, const QString &clubId,
                              const QString &tournamentId, const QJsonObject &body);
QJsonArray scheduleStoredTournament(StandinState &state, const QString &clubId,
                                    const QString &tournamentId);
QJsonArray generateStoredSlots(StandinState &state, const QString &clubId,
                               const QString &tournamentId, const QJsonObject &body);
QJsonObject storeSlotLabel(StandinState &state, const QString &clubId, const QString &tournamentId,
                           const QString &slotId, const QJsonValue &label);
QJsonObject storeMatchResult(StandinState &state, const QString &clubId,
                             const QString &tournamentId, const QString &matchId,
                             const QJsonObject &body);
