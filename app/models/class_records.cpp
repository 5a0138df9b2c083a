/*
 * Maps the JSON of classes to structs: class types, weekly slots with their coaches, dated
 * sessions, bookings, students, subscriptions and plans. Each record pairs a fields() table with a
 * fromJson that passes its object to that table's read, so the table alone decides which keys
 * reach which members. Two records hold lists of others: a weekly slot holds its coach lines, and
 * a student's detail holds bookings and subscriptions, so a change to one of those inner tables
 * also affects the outer record. Stored times share one zone rule, declared once for the file.
 */
#include "models/class_records.h"

namespace {

// Given to the rows that fill a QDateTime member. Rows that only check a QDateTime carry no rule,
// since the resulting time is not kept. A new time member needs this passed explicitly, as the
// rule is an argument of the row and not a property of the table.
constexpr TimeZoneRule local = TimeZoneRule::Local;

} // namespace

// The description, currency and active flag have check rows without a member, so code holding a
// ClassTypeOut cannot tell an active type from an inactive one, nor which currency priceCents is
// in.
const RecordFields<ClassTypeOut> &ClassTypeOut::fields() {
  using R = ClassTypeOut;
  // The table is a local static: it is built on the first call, once even if threads race for it,
  // and later calls return the same object. The other tables in this file work the same way, so
  // fields() costs little when called for each record of a long list.
  static const RecordFields<R> table("ClassTypeOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("name", &R::name),
                                         field::required("duration_minutes", &R::durationMinutes),
                                         field::required("price_cents", &R::priceCents),
                                         field::required("capacity", &R::capacity),
                                         field::required("created_at", &R::createdAt, local),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("description"),
                                         field::checkOptional<QString>("currency"),
                                         field::checkOptional<bool>("active"),
                                     });
  return table;
}

// The result is a value with no tie to the JSON object, so the object may be dropped afterwards.
ClassTypeOut ClassTypeOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// One element of the coaches list in ClassSlotTemplateOut. The coach's user id and ratings are
// only checked, so a line keeps its own id, the court and perhaps a name; it cannot be matched to
// a ClubCoachOut by user id.
const RecordFields<TemplateCoachLineOut> &TemplateCoachLineOut::fields() {
  using R = TemplateCoachLineOut;
  static const RecordFields<R> table("TemplateCoachLineOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("court_id", &R::courtId),
                                         field::optional("coach_name", &R::coachName),
                                         field::checkRequired<QString>("coach_user_id"),
                                         field::checkOptional<double>("coach_rating_avg"),
                                         field::checkOptional<int>("coach_rating_count"),
                                     });
  return table;
}

TemplateCoachLineOut TemplateCoachLineOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The day and start time stay as a number and a text, with no zone rule, because they describe a
// weekly repetition and not one instant; only created_at is a real point in time. The coaches row
// binds a list of records that have a table of their own, so the keys of a line are set in
// TemplateCoachLineOut.
const RecordFields<ClassSlotTemplateOut> &ClassSlotTemplateOut::fields() {
  using R = ClassSlotTemplateOut;
  // The sale mode, active flag and coaches are rows by default, and the struct starts them as
  // "both", true and an empty list. Changing those initial values in the struct therefore changes
  // what a slot means when nothing else sets them.
  static const RecordFields<R> table(
      "ClassSlotTemplateOut",
      {
          field::required("id", &R::id),
          field::required("class_type_id", &R::classTypeId),
          field::required("day_of_week", &R::dayOfWeek),
          field::required("start_time", &R::startTime),
          field::required("duration_minutes", &R::durationMinutes),
          field::required("price_per_person_cents", &R::pricePerPersonCents),
          field::byDefault("sale_mode", &R::saleMode),
          field::byDefault("active", &R::active),
          field::required("created_at", &R::createdAt, local),
          field::byDefault("coaches", &R::coaches),
          field::checkRequired<QString>("club_id"),
          field::checkOptional<QString>("currency"),
      });
  return table;
}

ClassSlotTemplateOut ClassSlotTemplateOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The average is optional while the count is a plain number starting at 0, so a coach without
// ratings can be told from one whose average is really 0.0. Test ratingAvg before using it.
const RecordFields<ClubCoachOut> &ClubCoachOut::fields() {
  using R = ClubCoachOut;
  static const RecordFields<R> table("ClubCoachOut",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::optional("display_name", &R::displayName),
                                         field::optional("avatar_url", &R::avatarUrl),
                                         field::optional("rating_avg", &R::ratingAvg),
                                         field::byDefault("rating_count", &R::ratingCount),
                                         field::checkOptional<QString>("bio"),
                                     });
  return table;
}

ClubCoachOut ClubCoachOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The end, status, coach and court are checked but not kept, so a session here has a start and no
// length. The counts and revenues come from the JSON and are not worked out from capacity and
// price: with 10 places at 5000 cents, maxRevenueCents is 50000 only if the JSON says so.
const RecordFields<ClassSessionWithStatsOut> &ClassSessionWithStatsOut::fields() {
  using R = ClassSessionWithStatsOut;
  // The four statistics start at 0 in the struct, so a zero does not show whether the key was
  // present.
  static const RecordFields<R> table("ClassSessionWithStatsOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("starts_at", &R::startsAt, local),
                                         field::required("capacity", &R::capacity),
                                         field::required("price_cents", &R::priceCents),
                                         field::byDefault("booked_count", &R::bookedCount),
                                         field::byDefault("revenue_cents", &R::revenueCents),
                                         field::byDefault("max_revenue_cents", &R::maxRevenueCents),
                                         field::byDefault("waitlist_count", &R::waitlistCount),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkRequired<QString>("coach_user_id"),
                                         field::checkOptional<QString>("class_type_id"),
                                         field::checkOptional<QString>("court_id"),
                                         field::checkOptional<QString>("template_id"),
                                         field::checkRequired<QDateTime>("ends_at"),
                                         field::checkOptional<QString>("currency"),
                                         field::checkRequired<QString>("status"),
                                     });
  return table;
}

ClassSessionWithStatsOut ClassSessionWithStatsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The booking and cancellation times have no member. As the defaulted equality compares members
// only, two readings of a booking that differ just in cancelled_at are equal; a change of status
// does make them differ.
const RecordFields<ClassBookingOut> &ClassBookingOut::fields() {
  using R = ClassBookingOut;
  static const RecordFields<R> table("ClassBookingOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("class_session_id", &R::classSessionId),
                                         field::required("user_id", &R::userId),
                                         field::optional("subscription_id", &R::subscriptionId),
                                         field::required("status", &R::status),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkRequired<QDateTime>("booked_at"),
                                         field::checkOptional<QDateTime>("cancelled_at"),
                                     });
  return table;
}

ClassBookingOut ClassBookingOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The two counts and the attended total are read as given and start at 0. Of the two class times
// only the next one is kept, and it is empty when there is none, so test it before formatting or
// sorting by it.
const RecordFields<ClassStudentSummaryOut> &ClassStudentSummaryOut::fields() {
  using R = ClassStudentSummaryOut;
  static const RecordFields<R> table(
      "ClassStudentSummaryOut",
      {
          field::required("user_id", &R::userId),
          field::optional("display_name", &R::displayName),
          field::optional("avatar_url", &R::avatarUrl),
          field::byDefault("active_subscription_count", &R::activeSubscriptionCount),
          field::byDefault("upcoming_bookings_count", &R::upcomingBookingsCount),
          field::byDefault("total_attended_last_30d", &R::totalAttendedLast30d),
          field::optional("next_class_at", &R::nextClassAt, local),
          field::checkOptional<QDateTime>("last_class_at"),
      });
  return table;
}

ClassStudentSummaryOut ClassStudentSummaryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The booking and session ids are checked but not kept, so an entry cannot be traced back to its
// booking. Two entries with the same status, start, subscription and price compare equal even if
// their ids differ, so equality does not identify a booking.
const RecordFields<ClassStudentBookingOut> &ClassStudentBookingOut::fields() {
  using R = ClassStudentBookingOut;
  // An empty subscription_id is a valid state, whereas price_cents is a required row even for a
  // booking that belongs to a subscription.
  static const RecordFields<R> table("ClassStudentBookingOut",
                                     {
                                         field::required("status", &R::status),
                                         field::required("starts_at", &R::startsAt, local),
                                         field::optional("subscription_id", &R::subscriptionId),
                                         field::required("price_cents", &R::priceCents),
                                         field::checkRequired<QString>("booking_id"),
                                         field::checkRequired<QString>("session_id"),
                                         field::checkRequired<QString>("coach_user_id"),
                                         field::checkRequired<QDateTime>("ends_at"),
                                         field::checkOptional<QString>("court_id"),
                                         field::checkOptional<QString>("class_type_id"),
                                     });
  return table;
}

ClassStudentBookingOut ClassStudentBookingOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The period's end is optional but takes the same zone rule as created_at, so the two can be
// compared directly once the end is known to be present. The plan id is checked and not kept, so
// the plan's name or price cannot be looked up from this record.
const RecordFields<ClassSubscriptionOut> &ClassSubscriptionOut::fields() {
  using R = ClassSubscriptionOut;
  static const RecordFields<R> table(
      "ClassSubscriptionOut",
      {
          field::required("id", &R::id),
          field::required("user_id", &R::userId),
          field::required("status", &R::status),
          field::optional("current_period_end", &R::currentPeriodEnd, local),
          field::required("created_at", &R::createdAt, local),
          field::checkRequired<QString>("club_id"),
          field::checkRequired<QString>("plan_id"),
          field::checkOptional<QString>("class_slot_template_id"),
          field::checkOptional<QDateTime>("started_at"),
          field::checkOptional<QDateTime>("cancelled_at"),
      });
  return table;
}

ClassSubscriptionOut ClassSubscriptionOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Unlike the other tables in this file, this one has no check rows: each key listed fills a
// member. Upcoming and past bookings share one element type that has no mark of its own, so the
// list an entry sits in is what tells them apart; keep that in mind before merging the two.
const RecordFields<ClassStudentDetailOut> &ClassStudentDetailOut::fields() {
  using R = ClassStudentDetailOut;
  // The three lists start empty in the struct, so a student with no bookings or subscriptions
  // needs no special case when looping.
  static const RecordFields<R> table(
      "ClassStudentDetailOut", {
                                   field::required("user_id", &R::userId),
                                   field::optional("display_name", &R::displayName),
                                   field::optional("avatar_url", &R::avatarUrl),
                                   field::optional("city", &R::city),
                                   field::optional("province", &R::province),
                                   field::byDefault("upcoming_bookings", &R::upcomingBookings),
                                   field::byDefault("past_bookings", &R::pastBookings),
                                   field::byDefault("subscriptions", &R::subscriptions),
                               });
  return table;
}

ClassStudentDetailOut ClassStudentDetailOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The kind and the active flag are checked but have no member, so plans cannot be filtered by
// either after reading. The weekly number of sessions is optional, which keeps a plan that states
// none apart from one that states 0.
const RecordFields<ClassMembershipPlanOut> &ClassMembershipPlanOut::fields() {
  using R = ClassMembershipPlanOut;
  static const RecordFields<R> table("ClassMembershipPlanOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("name", &R::name),
                                         field::required("billing_period", &R::billingPeriod),
                                         field::required("price_cents", &R::priceCents),
                                         field::optional("sessions_per_week", &R::sessionsPerWeek),
                                         field::required("created_at", &R::createdAt, local),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("currency"),
                                         field::checkRequired<QString>("kind"),
                                         field::checkOptional<bool>("active"),
                                     });
  return table;
}

ClassMembershipPlanOut ClassMembershipPlanOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
