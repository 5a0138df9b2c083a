/*
 * Sends the requests for a club's event halls, with their schedules and photos, and for the
 * bookings made on those halls. Hall operations build their paths below the hall segment, booking
 * operations below a separate one, and ServiceCall carries each through the shared client. Nothing
 * is cached, so a caller that changes something uses the returned record or asks again.
 */
#include "repositories/event_halls_repository.h"

#include "repositories/service_call.h"

#include <utility>

namespace {

const QString halls = QStringLiteral("event-halls");
// Bookings sit directly below the club and not below a hall, which is why the booking methods take
// no hall id.
const QString bookings = QStringLiteral("event-hall-bookings");

// Serves both creation and update. Although updateHall uses PATCH, every key is in the body, so a
// field left at its default is sent as a change: a fresh EventHallInput carries a 24-hour
// cancellation cutoff and a price of 0. Fill it from the hall's present values before editing.
JsonBody hallBody(const EventHallInput &hall) {
  return JsonBody()
      .always("name", hall.name)
      .always("description", hall.description)
      .always("capacity", hall.capacity)
      .always("price_per_hour_cents", hall.pricePerHourCents)
      .always("deposit_cents", hall.depositCents)
      .always("min_booking_minutes", hall.minBookingMinutes)
      .always("booking_increment_minutes", hall.bookingIncrementMinutes)
      .always("cancellation_cutoff_hours", hall.cancellationCutoffHours)
      .always("amenities", hall.amenities)
      .always("is_active", hall.isActive);
}

// For operations on one booking; the action, such as cancel or balance, is the last segment.
QString bookingPath(const QString &clubId, const QString &hallBookingId, const QString &action) {
  return clubPath(clubId, {bookings, hallBookingId, action});
}

} // namespace

EventHallsRepository::EventHallsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<EventHallOut>> EventHallsRepository::listHalls(const QString &clubId) const {
  // Asked for explicitly, so that a hall switched off can still be found and switched on again.
  return ServiceCall::get(client_, clubPath(clubId, {halls}))
      .query(RequestQuery().always("include_inactive", true))
      .list<EventHallOut>();
}

QCoro::Task<EventHallOut> EventHallsRepository::createHall(const QString &clubId,
                                                           const EventHallInput &hall) const {
  return ServiceCall::post(client_, clubPath(clubId, {halls}))
      .body(hallBody(hall))
      .record<EventHallOut>();
}

QCoro::Task<EventHallOut> EventHallsRepository::updateHall(const QString &clubId,
                                                           const QString &hallId,
                                                           const EventHallInput &hall) const {
  return ServiceCall::patch(client_, clubPath(clubId, {halls, hallId}))
      .body(hallBody(hall))
      .record<EventHallOut>();
}

QCoro::Task<> EventHallsRepository::deleteHall(const QString &clubId, const QString &hallId) const {
  return ServiceCall::del(client_, clubPath(clubId, {halls, hallId})).nothing();
}

QCoro::Task<EventHallOut>
EventHallsRepository::replaceSchedules(const QString &clubId, const QString &hallId,
                                       const QList<EventHallScheduleOut> &schedules) const {
  // The list goes out whole, with nothing merged from the hall's present schedules. To change one
  // day, pass the other days along with it. The answer is the hall, not the schedules alone.
  return ServiceCall::put(client_, clubPath(clubId, {halls, hallId, QStringLiteral("schedules")}))
      .body(JsonBody().always("schedules", schedules))
      .record<EventHallOut>();
}

QCoro::Task<EventHallPhotoOut> EventHallsRepository::uploadPhoto(const QString &clubId,
                                                                 const QString &hallId,
                                                                 const QByteArray &image) const {
  // The image is the request body itself, not wrapped in JSON. Its format and size are not checked
  // here.
  return ServiceCall::post(client_, clubPath(clubId, {halls, hallId, QStringLiteral("photos")}))
      .bytes(image)
      .record<EventHallPhotoOut>();
}

QCoro::Task<> EventHallsRepository::deletePhoto(const QString &clubId, const QString &hallId,
                                                const QString &photoId) const {
  return ServiceCall::del(client_,
                          clubPath(clubId, {halls, hallId, QStringLiteral("photos"), photoId}))
      .nothing();
}

QCoro::Task<QList<EventHallBookingOut>>
EventHallsRepository::listHallBookings(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {bookings}))
      .query(RequestQuery().always("include_cancelled", true))
      .list<EventHallBookingOut>();
}

QCoro::Task<EventHallBookingOut>
EventHallsRepository::cancelHallBooking(const QString &clubId, const QString &hallBookingId) const {
  // Cancelling posts an action instead of deleting, and the booking comes back as a record.
  // listHallBookings asks for cancelled ones too, so it can still be listed afterwards.
  return ServiceCall::post(client_, bookingPath(clubId, hallBookingId, QStringLiteral("cancel")))
      .record<EventHallBookingOut>();
}

QCoro::Task<EventHallBalance>
EventHallsRepository::getHallBookingBalance(const QString &clubId,
                                            const QString &hallBookingId) const {
  return ServiceCall::get(client_, bookingPath(clubId, hallBookingId, QStringLiteral("balance")))
      .record<EventHallBalance>();
}

QCoro::Task<> EventHallsRepository::collectHallBookingBalance(const QString &clubId,
                                                              const QString &hallBookingId,
                                                              const QString &paymentMethod) const {
  // The method is sent as given, with no check of its value. No record comes back, so call
  // getHallBookingBalance again to see what is still owed.
  return ServiceCall::post(client_,
                           bookingPath(clubId, hallBookingId, QStringLiteral("collect-balance")))
      .body(JsonBody().always("payment_method", paymentMethod))
      .nothing();
}
