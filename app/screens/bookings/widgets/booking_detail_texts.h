#pragma once

#include "models/booking_records.h"

#include <QString>

// What a booking's detail writes about it, apart from the widgets that show it.

// The whole minutes from start to end: "45min", "1h", "1h 30min".
QString bookingDurationText(const BookingOut &booking);

// The sentence of the deposit's box, by its status first and its payment method second.
QString depositDescription(const BookingOut &booking);

// The name of the participant at `index` (from 0): the display name sent for that place, or
// "Jugador " and the place counted from 1.
QString participantName(const BookingOut &booking, int index);

// The first letters of the name's first two words, in upper case; the place counted from 1
// when the name has no word.
QString participantInitials(const QString &name, int index);

// "Techada" or "Descubierta", then the surface's label.
QString courtConditionsText(bool covered, const QString &surfaceType);
