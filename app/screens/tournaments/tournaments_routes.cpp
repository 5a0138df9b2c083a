/*
 * Holds both sides of the area's routing: functions that build complete addresses, and the table
 * of patterns that turns an address into a screen. The two are written out separately, so a change
 * to a segment has to be made in both. Ids and kinds pass through segment() on the way into an
 * address and come back to the screens through pathParameter.
 */
#include "screens/tournaments/tournaments_routes.h"

#include "screens/route_building.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/tournament_form_screen.h"
#include "screens/tournaments/tournament_quick_create_screen.h"
#include "screens/tournaments/tournament_type_picker_screen.h"
#include "screens/tournaments/tournaments_screen.h"

namespace routes {

QString tournaments() {
  return QStringLiteral("/tournaments");
}

QString newTournament() {
  return QStringLiteral("/tournaments/new");
}

QString quickTournament() {
  return QStringLiteral("/tournaments/quick-create");
}

// The kind "americano" gives "/tournaments/new/americano", which the "new/:kind" pattern below
// takes apart again.
QString newTournamentOfKind(const QString &kind) {
  return QStringLiteral("/tournaments/new/") + segment(kind);
}

QString tournamentDetail(const QString &tournamentId) {
  return QStringLiteral("/tournaments/") + segment(tournamentId);
}

// Builds on tournamentDetail, so the id is encoded once, there: "t1" gives "/tournaments/t1/edit".
QString tournamentEdit(const QString &tournamentId) {
  return tournamentDetail(tournamentId) + QStringLiteral("/edit");
}

QString tournamentAgenda(const QString &tournamentId) {
  return tournamentDetail(tournamentId) + QStringLiteral("/agenda");
}

} // namespace routes

// Child patterns are relative to their parent: "edit" under ":tournamentId" under "/tournaments"
// answers "/tournaments/t1/edit". The names given to pathParameter must match the ones after the
// colon.
std::vector<Route> tournamentRoutes() {
  std::vector<Route> table;
  table.push_back(
      page(QStringLiteral("/tournaments"), QStringLiteral("TournamentsScreen"),
           [](const RouteState &) { return new TournamentsScreen(); },
           {page(QStringLiteral("new"), QStringLiteral("TournamentTypePickerScreen"),
                 [](const RouteState &) { return new TournamentTypePickerScreen(); }),
            page(QStringLiteral("quick-create"), QStringLiteral("TournamentQuickCreateScreen"),
                 [](const RouteState &) { return new TournamentQuickCreateScreen(); }),
            page(QStringLiteral("new/:kind"), QStringLiteral("TournamentFormScreen"),
                 [](const RouteState &state) {
                   // The form takes either an id or a kind. Without an id it starts a new
                   // tournament of the kind in the address.
                   return new TournamentFormScreen(std::nullopt,
                                                   state.pathParameter(QStringLiteral("kind")));
                 }),
            page(QStringLiteral(":tournamentId"), QStringLiteral("TournamentDetailScreen"),
                 [](const RouteState &state) {
                   return new TournamentDetailScreen(
                       state.pathParameter(QStringLiteral("tournamentId")));
                 },
                 {page(QStringLiteral("edit"), QStringLiteral("TournamentFormScreen"),
                       [](const RouteState &state) {
                         // The same form with the id and no kind: it edits an existing tournament.
                         return new TournamentFormScreen(
                             state.pathParameter(QStringLiteral("tournamentId")), std::nullopt);
                       }),
                  page(QStringLiteral("agenda"), QStringLiteral("TournamentAgendaScreen"),
                       [](const RouteState &state) {
                         return new TournamentAgendaScreen(
                             state.pathParameter(QStringLiteral("tournamentId")));
                       })})}));
  return table;
}
