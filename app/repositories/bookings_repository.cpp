/*
 * Turns the panel's booking, deposit, fixed slot, player search and waitlist actions into requests
 * to the service. Each method builds a path, adds a query or body where the call has one, and ends
 * the ServiceCall chain with the step that fits the answer: a record, a list, a custom reader or
 * nothing. The methods are not coroutines themselves; they return the task that the chain gives
 * them. Turning one into a coroutine would let its reference parameters dangle across a
 * suspension.
 */
#include "repositories/bookings_repository.h"

#include "core/http/url_building.h"
#include "core/json/iso_time.h"
#include "core/json/json_reader.h"
#include "repositories/player_search.h"
#include "repositories/service_call.h"

#include <utility>

namespace {

const QString bookings = QStringLiteral("bookings");
const QString fixedSlots = QStringLiteral("fixed-slots");

// The answer wraps the new booking with what else the service did.
BookingOut bookingMemberOf(const QJsonValue &answer) {
  // Only the "booking" member is read and the rest of the answer is dropped. The answer must be an
  // object, which is required before the member is looked up.
  return JsonReader(requireObjectAnswer(answer), "answer").record<BookingOut>("booking");
}

} // namespace

BookingsRepository::BookingsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<BookingOut>> BookingsRepository::listBookings(const QString &clubId,
                                                                const BookingsQuery &query) const {
  // Each bound joins the query only when it is given, so the default query asks for bookings
  // without a limit on either side.
  return ServiceCall::get(client_, clubPath(clubId, {bookings}))
      .query(
          RequestQuery().whenGiven("from_date", query.fromDate).whenGiven("to_date", query.toDate))
      .longList<BookingOut>();
}

QCoro::Task<BookingOut> BookingsRepository::createBooking(const QString &clubId,
                                                          const NewBookingInput &booking) const {
  return ServiceCall::post(client_, clubPath(clubId, {bookings}))
      .body(JsonBody()
                .always("court_id", booking.courtId)
                .always("starts_at", booking.startsAt)
                .always("ends_at", booking.endsAt)
                .always("participant_user_ids", booking.participantUserIds))
      .read<BookingOut>(bookingMemberOf);
}

// Unlike createBooking, this reads the answer itself as the booking, with no wrapper around it.
QCoro::Task<BookingOut>
BookingsRepository::createManualBooking(const QString &clubId,
                                        const ManualBookingInput &booking) const {
  JsonBody body;
  // These fields go out in every request, so a missing name, phone or note is sent as null and not
  // left out.
  body.always("court_id", booking.courtId)
      .always("starts_at", booking.startsAt)
      .always("ends_at", booking.endsAt)
      .always("external_customer_name", booking.customerName)
      .always("external_customer_phone", booking.customerPhone)
      .always("external_notes", booking.notes);
  // Without recurrence none of these keys is sent, although the input still holds its defaults
  // "weekly" and "indefinite". With recurrence, "weekly", "max_occurrences" and 8, the body gets
  // all three intervals as 1, that end mode and max_occurrences 8; with no maximum the last key is
  // absent.
  if (booking.recurrenceEnabled) {
    // The service wants every interval, and the panel repeats by one of whatever the type is.
    body.always("recurrence_enabled", true)
        .always("recurrence_type", booking.recurrenceType)
        .always("interval_weeks", 1)
        .always("interval_days", 1)
        .always("interval_months", 1)
        .always("end_mode", booking.endMode)
        .whenGiven("max_occurrences", booking.maxOccurrences);
  }
  return ServiceCall::post(client_, clubPath(clubId, {bookings, QStringLiteral("manual")}))
      .body(body)
      .record<BookingOut>();
}

QCoro::Task<BookingOut> BookingsRepository::rescheduleBooking(const QString &clubId,
                                                              const QString &bookingId,
                                                              const QDateTime &startsAt,
                                                              const QDateTime &endsAt) const {
  // Both times are sent even if only one has changed, so a caller must pass the end that belongs
  // to the new start.
  return ServiceCall::patch(client_,
                            clubPath(clubId, {bookings, bookingId, QStringLiteral("reschedule")}))
      .body(JsonBody().always("starts_at", startsAt).always("ends_at", endsAt))
      .record<BookingOut>();
}

QCoro::Task<> BookingsRepository::cancelBooking(const QString &clubId,
                                                const QString &bookingId) const {
  return ServiceCall::post(client_,
                           clubPath(clubId, {bookings, bookingId, QStringLiteral("cancel")}))
      .body(JsonBody())
      .nothing();
}

QCoro::Task<BookingBalance> BookingsRepository::getBookingBalance(const QString &clubId,
                                                                  const QString &bookingId) const {
  return ServiceCall::get(client_,
                          clubPath(clubId, {bookings, bookingId, QStringLiteral("balance")}))
      .record<BookingBalance>();
}

QCoro::Task<> BookingsRepository::collectBookingBalance(const QString &clubId,
                                                        const QString &bookingId,
                                                        const QString &paymentMethod) const {
  return ServiceCall::post(
             client_, clubPath(clubId, {bookings, bookingId, QStringLiteral("collect-balance")}))
      .body(JsonBody().always("payment_method", paymentMethod))
      .nothing();
}

// The path starts at the payments and names no club, so the payment's id alone decides what is
// confirmed.
QCoro::Task<> BookingsRepository::confirmManualPayment(const QString &paymentId) const {
  return ServiceCall::post(
             client_, apiPath({QStringLiteral("payments"), paymentId, QStringLiteral("confirm")}))
      .body(JsonBody())
      .nothing();
}

// Sends no body at all, whereas cancelBooking sends an empty one.
QCoro::Task<> BookingsRepository::cancelFixedSlot(const QString &clubId,
                                                  const QString &fixedSlotId) const {
  return ServiceCall::post(client_,
                           clubPath(clubId, {fixedSlots, fixedSlotId, QStringLiteral("cancel")}))
      .nothing();
}

QCoro::Task<>
BookingsRepository::cancelFixedSlotOccurrence(const QString &clubId, const QString &fixedSlotId,
                                              const QDateTime &occurrenceStart) const {
  // The conversion to local time must come before the date is taken. In a zone three hours behind
  // UTC, an occurrence at 01:30 UTC on the 10th is played at 22:30 on the 9th, so the 9th is sent;
  // the UTC date would skip the wrong day.
  return ServiceCall::post(client_, clubPath(clubId, {fixedSlots, fixedSlotId,
                                                      QStringLiteral("cancel-occurrence")}))
      .body(JsonBody().always("date", occurrenceStart.toLocalTime().date()))
      .nothing();
}

QCoro::Task<QList<PlayerSearchResult>>
BookingsRepository::searchPlayers(const QString &clubId, const QString &text) const {
  return searchClubPlayers(client_, clubId, text);
}

QCoro::Task<QList<WaitlistEntryOut>> BookingsRepository::listWaitlist(const QString &clubId) const {
  // The filter is sent explicitly as false to ask for more than the caller's own entries. The
  // reader passed at the end accepts a missing answer as an empty list, which keeps an empty
  // waitlist from showing up as a failure.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("waitlist")}))
      .query(RequestQuery().always("mine", false))
      .read<QList<WaitlistEntryOut>>(readListOrEmpty<WaitlistEntryOut>);
}
