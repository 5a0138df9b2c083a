/*
 * Compares each list of a day's bookings with the one fed before and returns a message for a
 * booked entry since cancelled or gone. The day, the last list and the announced ids carry over
 * between calls. The first list of a day is only a baseline and gives no messages.
 */
#include "screens/today/cancellation_announcer.h"

#include "screens/today/today_text.h"

namespace {

const QString booked = QStringLiteral("booked");
const QString cancelled = QStringLiteral("cancelled");

QString describe(const BookingOut &booking, const CancellationAnnouncer::CourtName &courtName) {
  const std::optional<QString> court = courtName(booking.courtId);
  QString text =
      court.value_or(QStringLiteral("Cancha")) + QLatin1Char(' ') + today::hhmm(booking.startsAt);
  std::optional<QString> person;
  if (!booking.participantDisplayNames.isEmpty())
    person = booking.participantDisplayNames.first();
  else if (booking.externalCustomerName)
    person = booking.externalCustomerName;
  if (person && !person->isEmpty())
    text += QStringLiteral(" · ") + *person;
  return text;
}

} // namespace

QStringList CancellationAnnouncer::feed(const QDate &day, const QList<BookingOut> &bookings,
                                        const CourtName &courtName) {
  // The pointers refer into the caller's list, so the index must not outlive this call.
  QHash<QString, const BookingOut *> index;
  for (const BookingOut &booking : bookings)
    index.insert(booking.id, &booking);

  QStringList messages;
  if (day_ != day) {
    day_ = day;
    announced_.clear();
  } else {
    for (const BookingOut &before : std::as_const(snapshot_)) {
      if (before.status != booked || announced_.contains(before.id))
        continue;
      const BookingOut *now = index.value(before.id);
      // A booking gone from the day's list may as well have been moved to another day or
      // court: the desk is not told it was cancelled unless the service says so.
      if (now && now->status != cancelled)
        continue;
      // Remembered for the day, so a booking that returns and disappears again is not announced
      // twice.
      announced_.insert(before.id);
      messages << (now ? QStringLiteral("Se canceló una reserva de hoy: ")
                       : QStringLiteral("Se movió o se canceló una reserva de hoy: ")) +
                      describe(before, courtName);
    }
  }
  // Replaced only after the loop, which would otherwise compare the new list with itself.
  snapshot_ = bookings;
  return messages;
}
