/*
 * Gives the area's addresses as text and the route table that opens its screens, with the booking
 * form nested under the hub.
 */
#include "screens/bookings/bookings_routes.h"

#include "screens/bookings/bookings_hub_screen.h"
#include "screens/bookings/manual_booking_form_screen.h"
#include "screens/route_building.h"

namespace routes {

QString bookingsHub() {
  return QStringLiteral("/dashboard/bookings");
}

QString newBooking() {
  return QStringLiteral("/dashboard/bookings/new");
}

} // namespace routes

std::vector<Route> bookingRoutes() {
  std::vector<Route> table;
  // The child segment `new` below `/dashboard/bookings` has to spell the address newBooking()
  // returns, so change the two together.
  table.push_back(page(QStringLiteral("/dashboard/bookings"), QStringLiteral("BookingsHubScreen"),
                       [](const RouteState &) { return new BookingsHubScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("ManualBookingFormScreen"),
                             [](const RouteState &) { return new ManualBookingFormScreen(); })}));
  return table;
}
