/*
 * Maps the JSON keys of courts, free slots, weekly opening hours, price rules and closures to
 * record members. Each type keeps one table in fields(), and its fromJson() hands the JSON object
 * to that table's read(). A table entry with a member pointer fills that member, while a check
 * entry names only a key and a type, so its value is not kept in the record. ClubScheduleOut is
 * the one type here that also goes the other way, through the same table.
 */
#include "models/court_records.h"

#include <QDate>

const RecordFields<CourtOut> &CourtOut::fields() {
  using R = CourtOut;
  // Built on the first call and shared by later ones; C++ guarantees a single initialisation even
  // if threads arrive together, and the returned reference stays good until the program exits.
  // With the hours and slot length absent, the header's initial values stand: 08:00 to 23:00 is
  // 900 minutes, or ten slots of 90.
  static const RecordFields<R> table(
      "CourtOut", {
                      field::required("id", &R::id),
                      field::required("name", &R::name),
                      field::byDefault("is_covered", &R::isCovered),
                      field::byDefault("has_synthetic_grass", &R::hasSyntheticGrass),
                      field::byDefault("has_blindex", &R::hasBlindex),
                      field::byDefault("surface_type", &R::surfaceType),
                      field::optional("price_per_slot_cents", &R::pricePerSlotCents),
                      field::byDefault("is_active", &R::isActive),
                      field::byDefault("first_slot_time", &R::firstSlotTime),
                      field::byDefault("slot_duration_minutes", &R::slotDurationMinutes),
                      field::byDefault("last_slot_end_time", &R::lastSlotEndTime),
                      field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                      field::checkRequired<QString>("club_id"),
                  });
  return table;
}

CourtOut CourtOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<CourtSlotOut> &CourtSlotOut::fields() {
  using R = CourtSlotOut;
  static const RecordFields<R> table(
      "CourtSlotOut", {
                          field::required("starts_at", &R::startsAt, TimeZoneRule::Local),
                          field::required("ends_at", &R::endsAt, TimeZoneRule::Local),
                      });
  return table;
}

CourtSlotOut CourtSlotOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The list elements are CourtSlotOut records, so their keys and time rule come from that type's
// own table. The court and the day are checked but not stored, so a caller that needs them must
// remember what it asked for.
const RecordFields<CourtAvailableSlotsOut> &CourtAvailableSlotsOut::fields() {
  using R = CourtAvailableSlotsOut;
  static const RecordFields<R> table("CourtAvailableSlotsOut",
                                     {
                                         field::byDefault("slots", &R::freeSlots),
                                         field::checkRequired<QString>("court_id"),
                                         field::checkRequired<QDate>("date"),
                                     });
  return table;
}

CourtAvailableSlotsOut CourtAvailableSlotsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<ClubScheduleOut> &ClubScheduleOut::fields() {
  using R = ClubScheduleOut;
  static const RecordFields<R> table("ClubScheduleOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("day_of_week", &R::dayOfWeek),
                                         field::required("open_time", &R::openTime),
                                         field::required("close_time", &R::closeTime),
                                         field::byDefault("is_open", &R::isOpen),
                                         field::checkRequired<QString>("club_id"),
                                     });
  return table;
}

ClubScheduleOut ClubScheduleOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

QJsonObject ClubScheduleOut::toJson() const {
  QJsonObject json = fields().write(*this);
  // The table has to list the id because reading needs it, so it is taken out after writing.
  // Without this, a row of a week being edited would send an empty id. What remains is
  // day_of_week, open_time, close_time and is_open; club_id has no member to be written from.
  json.remove(QStringLiteral("id"));
  return json;
}

// A rule with start_minute 1080 and end_minute 1200 prices slots starting from 18:00 up to but not
// including 20:00. Currency and the active flag are checked without being stored, so code holding
// only the record cannot filter on them.
const RecordFields<PricingRuleOut> &PricingRuleOut::fields() {
  using R = PricingRuleOut;
  static const RecordFields<R> table(
      "PricingRuleOut", {
                            field::required("id", &R::id),
                            field::optional("court_id", &R::courtId),
                            field::required("day_of_week", &R::dayOfWeek),
                            field::required("start_minute", &R::startMinute),
                            field::required("end_minute", &R::endMinute),
                            field::required("price_cents", &R::priceCents),
                            field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                            field::checkRequired<QString>("club_id"),
                            field::checkOptional<QString>("currency"),
                            field::checkOptional<bool>("active"),
                        });
  return table;
}

PricingRuleOut PricingRuleOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// As court_id is not stored, a closure of one court and a closure of the whole club look the same
// in the record, and the defaulted operator== cannot see that difference either.
const RecordFields<CourtClosureOut> &CourtClosureOut::fields() {
  using R = CourtClosureOut;
  static const RecordFields<R> table(
      "CourtClosureOut", {
                             field::required("id", &R::id),
                             field::required("starts_at", &R::startsAt, TimeZoneRule::Local),
                             field::required("ends_at", &R::endsAt, TimeZoneRule::Local),
                             field::optional("reason", &R::reason),
                             field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                             field::checkRequired<QString>("club_id"),
                             field::checkOptional<QString>("court_id"),
                         });
  return table;
}

CourtClosureOut CourtClosureOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
