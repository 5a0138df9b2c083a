/*
 * Builds the addresses of the event hall screens and the route table that answers them. The paths
 * are written out in both places, so a segment changed in one must be changed in the other.
 */
#include "screens/event_halls/event_halls_routes.h"

#include "screens/event_halls/event_hall_bookings_screen.h"
#include "screens/event_halls/event_hall_form_screen.h"
#include "screens/event_halls/event_halls_screen.h"
#include "screens/route_building.h"

namespace routes {

QString eventHalls() {
  return QStringLiteral("/settings/event-halls");
}

QString newEventHall() {
  return QStringLiteral("/settings/event-halls/new");
}

QString eventHallEdit(const QString &hallId) {
  // Without segment(), an id such as "a/b" would add a path segment and miss the "edit/:hallId"
  // route.
  return QStringLiteral("/settings/event-halls/edit/") + segment(hallId);
}

QString eventHallBookings() {
  return QStringLiteral("/settings/event-halls/bookings");
}

} // namespace routes

std::vector<Route> eventHallRoutes() {
  std::vector<Route> table;
  // The form and the bookings are children of the list's page, so their paths are relative to it.
  table.push_back(page(QStringLiteral("event-halls"), QStringLiteral("EventHallsScreen"),
                       [](const RouteState &) { return new EventHallsScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("EventHallFormScreen"),
                             [](const RouteState &) { return new EventHallFormScreen(); }),
                        page(QStringLiteral("edit/:hallId"), QStringLiteral("EventHallFormScreen"),
                             [](const RouteState &state) {
                               // The id makes the form an editor; the "new" route passes none.
                               return new EventHallFormScreen(
                                   state.pathParameter(QStringLiteral("hallId")));
                             }),
                        page(QStringLiteral("bookings"), QStringLiteral("EventHallBookingsScreen"),
                             [](const RouteState &) { return new EventHallBookingsScreen(); })}));
  return table;
}
