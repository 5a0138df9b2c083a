/*
 * Maps the JSON of event halls, their photos and weekly hours, their bookings and what is owed on
 * them to records. Each type's fromJson() reads through the table that its fields() builds once
 * and shares. A hall's table takes in lists of photo and schedule records, which have tables of
 * their own. Photo ids alone go through a custom reader, photoIdOf, which turns whatever JSON
 * value arrives into text. Only the weekly hours are also written back.
 */
#include "models/event_hall_records.h"

#include <QJsonDocument>

namespace {

// Used for the times of halls and bookings, where a time without a zone is UTC; court records use
// the Local rule instead. Swapping the two would shift such times by the club's offset from UTC.
constexpr TimeZoneRule utc = TimeZoneRule::Utc;

// A number gives its decimal digits, a text itself, absent or null an empty text.
QString photoIdOf(const JsonReader &reader, const char *key) {
  // The value is taken raw and sorted by its JSON type below, so an id of an unexpected type still
  // becomes text. Photos without an id all get the same empty text, so the id alone cannot tell
  // them apart.
  const QJsonValue value = reader.value(key);
  switch (value.type()) {
  case QJsonValue::Undefined:
  case QJsonValue::Null:
    return {};
  case QJsonValue::String:
    return value.toString();
  case QJsonValue::Bool:
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Double: {
    const double number = value.toDouble();
    const qint64 whole = value.toInteger();
    // toInteger() gives 0 for a number that is not whole, so 7.5 compares 0 with 7.5 and takes the
    // second branch, giving "7.5", while 7 gives "7". Printing the integer also keeps large ids
    // exact: 9007199254740993 does not fit a double, yet both sides of the comparison round alike
    // and the integer's own digits are printed. Seventeen significant digits are enough to restore
    // any double.
    return double(whole) == number ? QString::number(whole) : QString::number(number, 'g', 17);
  }
  case QJsonValue::Array:
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  case QJsonValue::Object:
    // QJsonObject keeps its keys sorted, so the text does not depend on the order in which they
    // were sent: {"b":1,"a":2} gives {"a":2,"b":1}.
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  }
  // The cases above cover the types of QJsonValue; this return gives the function a result on the
  // path after the switch.
  return {};
}

} // namespace

const RecordFields<EventHallPhotoOut> &EventHallPhotoOut::fields() {
  using R = EventHallPhotoOut;
  // The sort order is checked but not stored, so EventHallOut::mainPhotoUrl() goes by position in
  // the list alone.
  static const RecordFields<R> table("EventHallPhotoOut",
                                     {
                                         field::custom("id", &R::id, FieldKind::any, photoIdOf),
                                         field::byDefault("url", &R::url),
                                         field::checkOptional<int>("sort_order"),
                                     });
  return table;
}

EventHallPhotoOut EventHallPhotoOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<EventHallScheduleOut> &EventHallScheduleOut::fields() {
  using R = EventHallScheduleOut;
  static const RecordFields<R> table("EventHallScheduleOut",
                                     {
                                         field::byDefault("day_of_week", &R::dayOfWeek),
                                         field::byDefault("open_time", &R::openTime),
                                         field::byDefault("close_time", &R::closeTime),
                                         field::byDefault("is_open", &R::isOpen),
                                     });
  return table;
}

EventHallScheduleOut EventHallScheduleOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Nothing has to be removed here, unlike in ClubScheduleOut::toJson(): the four keys of the table
// are the whole record, and it has no id.
QJsonObject EventHallScheduleOut::toJson() const {
  return fields().write(*this);
}

const RecordFields<EventHallOut> &EventHallOut::fields() {
  using R = EventHallOut;
  // Capacity is optional so that an unstated one stays distinct from 0. Prices and the deposit
  // fall back to 0 instead, so a 0 there may also mean that the key was absent.
  static const RecordFields<R> table(
      "EventHallOut",
      {
          field::required("id", &R::id),
          field::required("name", &R::name),
          field::optional("description", &R::description),
          field::optional("capacity", &R::capacity),
          field::byDefault("price_per_hour_cents", &R::pricePerHourCents),
          field::byDefault("deposit_cents", &R::depositCents),
          field::byDefault("min_booking_minutes", &R::minBookingMinutes),
          field::byDefault("booking_increment_minutes", &R::bookingIncrementMinutes),
          field::byDefault("cancellation_cutoff_hours", &R::cancellationCutoffHours),
          field::optional("amenities", &R::amenities),
          field::byDefault("is_active", &R::isActive),
          field::required("created_at", &R::createdAt, utc),
          field::byDefault("photos", &R::photos),
          field::byDefault("schedules", &R::schedules),
          field::checkRequired<QString>("club_id"),
      });
  return table;
}

EventHallOut EventHallOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<EventHallBookingOut> &EventHallBookingOut::fields() {
  using R = EventHallBookingOut;
  // Both ends of the booking need the same time rule, because durationMinutes() subtracts them:
  // 18:00:00 to 19:30:45 is 5445 seconds, which gives 90 minutes. An absent status leaves
  // "booked", so isCancelled() is then false.
  static const RecordFields<R> table("EventHallBookingOut",
                                     {
                                         field::required("id", &R::id),
                                         field::byDefault("hall_name", &R::hallName),
                                         field::optional("user_id", &R::userId),
                                         field::optional("user_name", &R::userName),
                                         field::required("starts_at", &R::startsAt, utc),
                                         field::required("ends_at", &R::endsAt, utc),
                                         field::byDefault("status", &R::status),
                                         field::byDefault("total_price_cents", &R::totalPriceCents),
                                         field::byDefault("deposit_cents", &R::depositCents),
                                         field::optional("notes", &R::notes),
                                         field::optional("guest_count", &R::guestCount),
                                         field::optional("payment_status", &R::paymentStatus),
                                         field::required("created_at", &R::createdAt, utc),
                                         field::checkRequired<QString>("hall_id"),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("club_name"),
                                         field::checkOptional<QString>("currency"),
                                         field::checkOptional<QString>("payment_id"),
                                         field::checkOptional<QString>("payment_method"),
                                         field::checkOptional<int>("cancellation_cutoff_hours"),
                                     });
  return table;
}

EventHallBookingOut EventHallBookingOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<EventHallBalance> &EventHallBalance::fields() {
  using R = EventHallBalance;
  // The balance is read as sent, not worked out from the other two amounts. With a total of 50000,
  // 20000 paid and no balance_cents, the record holds a balance of 0, not 30000.
  static const RecordFields<R> table("EventHallBalance",
                                     {
                                         field::byDefault("total_cents", &R::totalCents),
                                         field::byDefault("paid_cents", &R::paidCents),
                                         field::byDefault("balance_cents", &R::balanceCents),
                                         field::checkOptional<QString>("currency"),
                                     });
  return table;
}

EventHallBalance EventHallBalance::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
