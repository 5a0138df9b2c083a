#pragma once

#include "standin_state.h"

#include <QString>

// Today's and tomorrow's bookings of the club (in its own time) of every status and origin,
// two fixed weekly slots, deposits waiting for the desk, transfers with their proofs and a
// waitlist. Needs the courts, opening hours, prices and players seeded first.
void seedBookingDemo(StandinState &state, const QString &clubId);
