/*
 * Decides which tab a booking belongs to, what can be done with it and how its details read. The
 * functions keep no state: those that depend on time receive it as an argument, so one moment can
 * serve the filter and the actions alike. The test for a paid deposit is shared by the chip, the
 * cancel question and the card's warning, which therefore agree with one another.
 */
#include "screens/event_halls/hall_booking_rules.h"

#include "core/format/date_format.h"
#include "core/format/money_format.h"
#include "screens/event_halls/hall_bookings_style.h"

#include <algorithm>

namespace style = hall_bookings_style;

// A booking falls under exactly one tab: cancellation is looked at first, and only then whether it
// has ended. The end decides, not the start, so at 22:00 an event from 20:00 to 00:00 is still
// upcoming. One ending exactly now is past.
QList<EventHallBookingOut> filteredHallBookings(const QList<EventHallBookingOut> &bookings,
                                                HallBookingFilter filter, const QDateTime &now) {
  QList<EventHallBookingOut> kept;
  for (const EventHallBookingOut &booking : bookings) {
    const bool cancelled = booking.isCancelled();
    const bool ended = booking.endsAt <= now;
    const bool keep = filter == HallBookingFilter::cancelled  ? cancelled
                      : filter == HallBookingFilter::upcoming ? !cancelled && !ended
                                                              : !cancelled && ended;
    if (keep) {
      kept.append(booking);
    }
  }
  const bool soonestFirst = filter == HallBookingFilter::upcoming;
  // The descending order swaps the operands instead of negating the comparison, because the sort
  // needs equal starts to compare false both ways. Being stable, it leaves such bookings in the
  // order they came.
  std::stable_sort(kept.begin(), kept.end(),
                   [soonestFirst](const EventHallBookingOut &a, const EventHallBookingOut &b) {
                     return soonestFirst ? a.startsAt < b.startsAt : b.startsAt < a.startsAt;
                   });
  return kept;
}

QString hallBookingsEmptyTitle(HallBookingFilter filter) {
  // There is no default case, so a compiler can warn when a new filter has no title.
  switch (filter) {
  case HallBookingFilter::upcoming:
    return QStringLiteral("No hay reservas próximas");
  case HallBookingFilter::past:
    return QStringLiteral("No hay reservas pasadas");
  case HallBookingFilter::cancelled:
    break;
  }
  return QStringLiteral("No hay reservas canceladas");
}

// Both conditions count: a "paid" status with a deposit of 0 does not make a paid deposit.
bool isDepositPaid(const EventHallBookingOut &booking) {
  return booking.depositCents >= 1 && booking.paymentStatus == QStringLiteral("paid");
}

HallDepositChip depositChipOf(const EventHallBookingOut &booking) {
  // The missing deposit is ruled out first, so any status other than "paid" then reads as pending.
  if (booking.depositCents <= 0) {
    return {QStringLiteral("Sin seña"), theme::withAlpha(style::noDepositFill, style::chipTint),
            theme::color(style::noDepositText)};
  }
  const QRgb colour = isDepositPaid(booking) ? style::depositPaid : style::depositPending;
  return {isDepositPaid(booking) ? QStringLiteral("Seña pagada") : QStringLiteral("Seña pendiente"),
          theme::withAlpha(colour, style::chipTint), theme::color(colour)};
}

// An ended booking can still be collected but no longer cancelled. The comparison complements the
// filter's, so a booking ending exactly now is past and has no cancel action.
HallBookingActions actionsFor(const EventHallBookingOut &booking, const QDateTime &now) {
  if (booking.isCancelled()) {
    return {};
  }
  return {.cancel = booking.endsAt > now, .collect = true};
}

QString hallBookingDurationLabel(const EventHallBookingOut &booking) {
  const qint64 minutes = booking.durationMinutes();
  const qint64 hours = minutes / 60;
  const qint64 rest = minutes % 60;
  // Whole hours are tested first, which is why 0 minutes gives hours and not "0 min". For 90
  // minutes, 90 / 60 is 1 and 90 % 60 is 30, so both parts are written.
  if (rest == 0) {
    return QString::number(hours) + QStringLiteral(" h");
  }
  if (hours == 0) {
    return QString::number(rest) + QStringLiteral(" min");
  }
  return QString::number(hours) + QStringLiteral(" h ") + QString::number(rest) +
         QStringLiteral(" min");
}

QString hallCustomerName(const EventHallBookingOut &booking) {
  return booking.userName.value_or(QStringLiteral("Cliente"));
}

// Only the start's day is written, so an event running past midnight shows just the hour at which
// it ends.
QString hallBookingWhenText(const EventHallBookingOut &booking) {
  const QDateTime start = booking.startsAt.toLocalTime();
  const QDateTime end = booking.endsAt.toLocalTime();
  return formatDate(start, QStringLiteral("EEE d MMM"), QStringLiteral("es")) +
         QStringLiteral(" · ") + formatDate(start, QStringLiteral("HH:mm")) +
         QStringLiteral(" a ") + formatDate(end, QStringLiteral("HH:mm")) + QStringLiteral(" · ") +
         hallBookingDurationLabel(booking);
}

QString hallBookingPlaceText(const EventHallBookingOut &booking) {
  QString text = booking.hallName;
  // This tests whether a count was given, not its value: a count of 0 is still written.
  if (booking.guestCount) {
    text +=
        QStringLiteral(" · ") + QString::number(*booking.guestCount) + QStringLiteral(" invitados");
  }
  return text;
}

QString hallBookingTotalText(const EventHallBookingOut &booking) {
  return formatPesosDropped(booking.totalPriceCents);
}

QString hallBookingNotesText(const EventHallBookingOut &booking) {
  // Trimming comes before the emptiness test, so notes made only of spaces count as none and the
  // card reserves no line for them.
  const QString notes = booking.notes.value_or(QString()).trimmed();
  return notes.isEmpty() ? QString() : QStringLiteral("Notas: ") + notes;
}

QString cancelHallBookingQuestion(const EventHallBookingOut &booking) {
  QString text = QStringLiteral("¿Cancelar la reserva de ") +
                 booking.userName.value_or(QStringLiteral("este cliente")) +
                 QStringLiteral(" en ") + booking.hallName + QLatin1Char('?');
  if (isDepositPaid(booking)) {
    text += QStringLiteral("\n\nLa seña ya está pagada: la devolución la gestionás vos con el "
                           "cliente.");
  }
  return text;
}
