#include "screens/event_halls/event_halls_routes.h"

#include "screens/event_halls/event_hall_bookings_screen.h"
#include "screens/route_building.h"

namespace routes {

QString eventHalls() {
  return QStringLiteral("/settings/event-halls");
}

QString newEventHall() {
  return QStringLiteral("/settings/event-halls/new");
}

QString eventHallEdit(const QString &hallId) {
  return QStringLiteral("/settings/event-halls/edit/") + segment(hallId);
}

QString eventHallBookings() {
  return QStringLiteral("/settings/event-halls/bookings");
}

} // namespace routes

std::vector<Route> eventHallRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(
      QStringLiteral("event-halls"), QStringLiteral("EventHallsScreen"), QStringLiteral("Salones"),
      {standIn(QStringLiteral("new"), QStringLiteral("EventHallFormScreen"),
               QStringLiteral("Salón")),
       standIn(QStringLiteral("edit/:hallId"), QStringLiteral("EventHallFormScreen"),
               QStringLiteral("Salón")),
       page(QStringLiteral("bookings"), QStringLiteral("EventHallBookingsScreen"),
            [](const RouteState &) { return new EventHallBookingsScreen(); })}));
  return table;
}
