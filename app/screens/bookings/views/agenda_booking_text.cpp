/*
 * Builds the short Spanish texts that describe a booking, converting its instants to local time
 * before writing them. The span is made of two single times, so both keep one format.
 */
#include "screens/bookings/views/agenda_booking_text.h"

#include "models/round_labels.h"

QString agendaLocalTime(const QDateTime &instant) {
  return instant.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString agendaTimeSpan(const BookingOut &booking) {
  return agendaLocalTime(booking.startsAt) + QStringLiteral(" – ") +
         agendaLocalTime(booking.endsAt);
}

QString agendaBookingTitle(const BookingOut &booking, bool withTrophy) {
  if (!booking.tournamentId) {
    return booking.displayName();
  }
  QString title = booking.tournamentName.value_or(QStringLiteral("Torneo"));
  // A missing round and an empty one are treated alike, so no " · " is left dangling.
  if (booking.tournamentRoundLabel && !booking.tournamentRoundLabel->isEmpty()) {
    title += QStringLiteral(" · ") + friendlyRoundLabel(booking.tournamentRoundLabel);
  }
  return withTrophy ? QStringLiteral("🏆 ") + title : title;
}
