#include "screens/tournaments/tournaments_routes.h"

#include "screens/route_building.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"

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

QString newTournamentOfKind(const QString &kind) {
  return QStringLiteral("/tournaments/new/") + segment(kind);
}

QString tournamentDetail(const QString &tournamentId) {
  return QStringLiteral("/tournaments/") + segment(tournamentId);
}

QString tournamentEdit(const QString &tournamentId) {
  return tournamentDetail(tournamentId) + QStringLiteral("/edit");
}

QString tournamentAgenda(const QString &tournamentId) {
  return tournamentDetail(tournamentId) + QStringLiteral("/agenda");
}

} // namespace routes

std::vector<Route> tournamentRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(
      QStringLiteral("/tournaments"), QStringLiteral("TournamentsScreen"),
      QStringLiteral("Torneos"),
      {standIn(QStringLiteral("new"), QStringLiteral("TournamentTypePickerScreen"),
               QStringLiteral("Nuevo torneo")),
       standIn(QStringLiteral("quick-create"), QStringLiteral("TournamentQuickCreateScreen"),
               QStringLiteral("Torneo rápido")),
       standIn(QStringLiteral("new/:kind"), QStringLiteral("TournamentFormScreen"),
               QStringLiteral("Torneo")),
       standIn(QStringLiteral(":tournamentId"), QStringLiteral("TournamentDetailScreen"),
               QStringLiteral("Torneo"),
               {standIn(QStringLiteral("edit"), QStringLiteral("TournamentFormScreen"),
                        QStringLiteral("Torneo")),
                page(QStringLiteral("agenda"), QStringLiteral("TournamentAgendaScreen"),
                     [](const RouteState &state) {
                       return new TournamentAgendaScreen(
                           state.pathParameter(QStringLiteral("tournamentId")));
                     })})}));
  return table;
}
