#pragma once

#include "models/event_hall_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

// What the hall bookings screen decides about a booking, against the time now.

enum class HallBookingFilter { upcoming, past, cancelled };

// The bookings under a tab: upcoming (not cancelled, ending after now) soonest first; past
// (not cancelled, ended) and cancelled most recent first.
QList<EventHallBookingOut> filteredHallBookings(const QList<EventHallBookingOut> &bookings,
                                                HallBookingFilter filter, const QDateTime &now);
// The tab's empty title: "No hay reservas próximas", "… pasadas", "… canceladas".
QString hallBookingsEmptyTitle(HallBookingFilter filter);

// A deposit of at least a cent whose payment is "paid".
bool isDepositPaid(const EventHallBookingOut &booking);

struct HallDepositChip {
  QString text;
  QColor fill;
  QColor textColor;
};
HallDepositChip depositChipOf(const EventHallBookingOut &booking);

struct HallBookingActions {
  bool cancel = false;
  bool collect = false;
};
// Not cancelled: it can be collected; and while it has not ended, cancelled too.
HallBookingActions actionsFor(const EventHallBookingOut &booking, const QDateTime &now);

// "2 h", "45 min", "1 h 30 min"; an empty span "0 h".
QString hallBookingDurationLabel(const EventHallBookingOut &booking);
// The customer's name, "Cliente" without one.
QString hallCustomerName(const EventHallBookingOut &booking);
// "sáb 20 dic · 20:00 a 00:00 · 4 h", in local time.
QString hallBookingWhenText(const EventHallBookingOut &booking);
// "Quincho · 30 invitados", the guests only when given.
QString hallBookingPlaceText(const EventHallBookingOut &booking);
// "$15.000": the whole pesos of the total, the cents dropped.
QString hallBookingTotalText(const EventHallBookingOut &booking);
// The trimmed notes after "Notas: ", empty when there are none.
QString hallBookingNotesText(const EventHallBookingOut &booking);
// The cancel question's message.
QString cancelHallBookingQuestion(const EventHallBookingOut &booking);
