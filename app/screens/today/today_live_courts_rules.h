#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the courts section shows, worked out from values alone.
namespace today {

// Names as a person reads them: the digits inside a name count as a number, so "Cancha 2"
// comes before "Cancha 10".
bool namesInOrder(const QString &left, const QString &right);

// The active courts in the order the desk reads them.
QList<CourtOut> courtsInReadingOrder(QList<CourtOut> courts);

// The booking in play on each court, by court id; of two on one court the later in the list.
QHash<QString, BookingOut> bookingsInPlayByCourt(const QList<BookingOut> &bookings,
                                                 const QDateTime &now);

// "2/3 en uso": courts with a booking in play (active or not) over the active courts.
QString courtsInUseText(int courtsInPlay, int activeCourts);

// Whole minutes from now until the booking ends, cut toward zero; none once it is over.
std::optional<int> minutesLeft(const BookingOut &booking, const QDateTime &now);

// "quedan 89′".
QString minutesLeftText(int minutes);

// Who plays a booking: nobody for a tournament's booking, else its participants, else the
// walk-in customer.
QStringList bookingPlayers(const BookingOut &booking);

// The court cards per row at a window width.
int courtColumns(double windowWidth);

} // namespace today
