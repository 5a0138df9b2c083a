#pragma once

#include "models/booking_records.h"

#include <QDateTime>
#include <QString>

// The words and times the agenda writes about a booking, the same on the grids and in the lists.

// The local time of day of an instant as "HH:mm".
QString agendaLocalTime(const QDateTime &instant);
// The local start and end joined by " – ".
QString agendaTimeSpan(const BookingOut &booking);
// A tournament booking's name ("Torneo" without one) and, when it has one, " · " and its round,
// with "🏆 " ahead when `withTrophy`; any other booking's display name.
QString agendaBookingTitle(const BookingOut &booking, bool withTrophy);
