#pragma once

#include "models/booking_records.h"

#include <QDate>
#include <QList>
#include <QString>

// The wishes of the waitlist that concern a day, in the service's order: a fixed slot on
// every date of its weekday, a court time on its own date, a class never.
QList<WaitlistEntryOut> waitlistForDate(const QList<WaitlistEntryOut> &entries, const QDate &day);

// "1 jugador en lista de espera para este día", or the count of players for more.
QString waitlistDemandText(int count);
// "Martes 3 de marzo".
QString waitlistDayText(const QDate &day);
// The player's name, "Jugador" when the service has none.
QString waitlistPlayerName(const WaitlistEntryOut &entry);
// "18:00 - 19:30 · quiere turno fijo · Cancha 2".
QString waitlistEntryLine(const WaitlistEntryOut &entry);
