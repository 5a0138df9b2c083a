#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"
#include "repositories/date_range.h"
#include "widgets/occupancy_by_court_panel.h"

#include <QList>
#include <QString>

// Minutes after midnight of a court's "HH:mm": a part that is not a whole number counts 0, and
// so does a missing minute part.
int minutesOfCourtTime(const QString &text);

// The share of each active court's hours that the range's bookings took, the courts sorted by
// name in character-code order, each in its colour of the palette. Bookings still to be played
// ("booked") and played ones ("completed") count; cancelled ones and no-shows do not. A court
// whose day is empty shows 0.
QList<CourtOccupancy> occupancyByCourt(const QList<CourtOut> &courts,
                                       const QList<BookingOut> &bookings, const DateRange &range);
