/*
 * Turns calls about a club's classes into HTTP requests: class types, weekly slots, sessions with
 * their bookings and waitlists, membership plans, coaches and students. A method builds a path
 * under the club, adds a body or query where needed, and picks how the answer is read: a list, one
 * record or nothing. The methods are not coroutines themselves; they hand back the task that
 * ServiceCall makes. No state is kept beyond the shared client, so calls need no order among
 * themselves, except that an id must come from an earlier list or create.
 */
#include "repositories/classes_repository.h"

#include "repositories/service_call.h"

#include <QJsonArray>

#include <utility>

namespace {

// Path segments shared by the list, create, update and delete calls of their resource, so the four
// cannot drift apart when a route changes.
const QString types = QStringLiteral("class-types");
const QString templates = QStringLiteral("class-slot-templates");
const QString plans = QStringLiteral("class-membership-plans");
// Goes out with new class types, slots and plans. The update bodies leave the currency out, so it
// is fixed at creation as far as these methods go.
const QString ars = QStringLiteral("ARS");

// Makes one JSON object per coach, in the caller's order and with duplicates kept. An empty list
// gives an empty array, so "coach_lines" is still present in the body of createTemplate.
QJsonArray coachLinesOf(const QList<CoachLineInput> &lines) {
  QJsonArray list;
  for (const CoachLineInput &line : lines) {
    list.append(JsonBody()
                    .always("coach_user_id", line.coachUserId)
                    .always("court_id", line.courtId)
                    .object());
  }
  return list;
}

} // namespace

// Takes the pointer by value and moves it in, so a caller that passes a temporary pays for no
// extra reference count. The repository shares ownership of the client.
ClassesRepository::ClassesRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<ClassTypeOut>> ClassesRepository::listClassTypes(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {types})).list<ClassTypeOut>();
}

// The form has no description, so the key goes out as an explicit null. A new type starts active,
// and prices are whole cents: 2500 pesos are sent as 250000.
QCoro::Task<ClassTypeOut> ClassesRepository::createClassType(const QString &clubId,
                                                             const ClassTypeInput &type) const {
  return ServiceCall::post(client_, clubPath(clubId, {types}))
      .body(JsonBody()
                .always("name", type.name)
                .always("description", QJsonValue(QJsonValue::Null))
                .always("duration_minutes", type.durationMinutes)
                .always("price_cents", type.priceCents)
                .always("currency", ars)
                .always("capacity", type.capacity)
                .always("active", true))
      .record<ClassTypeOut>();
}

// Sends all four fields whatever was changed. Fill the input from the current record first: a
// capacity left untouched in a fresh ClassTypeInput goes out as its default of 4. Description,
// currency and the active flag are not in the body, so they cannot be changed from here.
QCoro::Task<ClassTypeOut> ClassesRepository::updateClassType(const QString &clubId,
                                                             const QString &classTypeId,
                                                             const ClassTypeInput &type) const {
  return ServiceCall::patch(client_, clubPath(clubId, {types, classTypeId}))
      .body(JsonBody()
                .always("name", type.name)
                .always("duration_minutes", type.durationMinutes)
                .always("price_cents", type.priceCents)
                .always("capacity", type.capacity))
      .record<ClassTypeOut>();
}

// The task carries no value; the caller learns the outcome from whether it completes or fails.
QCoro::Task<> ClassesRepository::deleteClassType(const QString &clubId,
                                                 const QString &classTypeId) const {
  return ServiceCall::del(client_, clubPath(clubId, {types, classTypeId})).nothing();
}

QCoro::Task<QList<ClassSlotTemplateOut>>
ClassesRepository::listTemplates(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {templates})).list<ClassSlotTemplateOut>();
}

// Nothing is checked here, so the caller must keep the formats given in NewClassTemplateInput. The
// day counts from 0 on Monday while QDate::dayOfWeek() counts from 1, so subtract one: a Wednesday
// is 3 in Qt and 2 here. The start time has no usable default and must be set. The slot's price is
// per person.
QCoro::Task<ClassSlotTemplateOut>
ClassesRepository::createTemplate(const QString &clubId, const NewClassTemplateInput &slot) const {
  return ServiceCall::post(client_, clubPath(clubId, {templates}))
      .body(JsonBody()
                .always("coach_lines", coachLinesOf(slot.coachLines))
                .always("class_type_id", slot.classTypeId)
                .always("day_of_week", slot.dayOfWeek)
                .always("start_time", slot.startTime)
                .always("duration_minutes", slot.durationMinutes)
                .always("price_per_person_cents", slot.pricePerPersonCents)
                .always("currency", ars)
                .always("sale_mode", slot.saleMode)
                .always("active", true))
      .record<ClassSlotTemplateOut>();
}

// The active flag is the only part of a slot that can be changed here. Another day, time, price or
// coach takes deleteTemplate and createTemplate, which gives the slot a new record.
QCoro::Task<ClassSlotTemplateOut> ClassesRepository::updateTemplate(const QString &clubId,
                                                                    const QString &templateId,
                                                                    bool active) const {
  return ServiceCall::patch(client_, clubPath(clubId, {templates, templateId}))
      .body(JsonBody().always("active", active))
      .record<ClassSlotTemplateOut>();
}

QCoro::Task<> ClassesRepository::deleteTemplate(const QString &clubId,
                                                const QString &templateId) const {
  return ServiceCall::del(client_, clubPath(clubId, {templates, templateId})).nothing();
}

// The horizon is a constant of this call, not a parameter; a screen that needs a longer view needs
// a change here.
QCoro::Task<QList<ClassSessionWithStatsOut>>
ClassesRepository::listUpcomingSessions(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("class-sessions"),
                                                     QStringLiteral("upcoming")}))
      .query(RequestQuery().always("horizon_days", 30))
      .list<ClassSessionWithStatsOut>();
}

// The session id sits in the middle of the path, between the collection and "bookings";
// listSessionWaitlist differs only in that last segment.
QCoro::Task<QList<ClassBookingOut>>
ClassesRepository::listSessionBookings(const QString &clubId, const QString &sessionId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("class-sessions"), sessionId,
                                                     QStringLiteral("bookings")}))
      .list<ClassBookingOut>();
}

QCoro::Task<QList<WaitlistEntryOut>>
ClassesRepository::listSessionWaitlist(const QString &clubId, const QString &sessionId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("class-sessions"), sessionId,
                                                     QStringLiteral("waitlist")}))
      .list<WaitlistEntryOut>();
}

// One route serves both outcomes, and the body tells them apart. The text is passed on unchecked.
// The id is that of the booking, as listed by listSessionBookings, not that of the session or the
// player.
QCoro::Task<ClassBookingOut> ClassesRepository::actOnBooking(const QString &clubId,
                                                             const QString &classBookingId,
                                                             const QString &action) const {
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("class-bookings"),
                                                      classBookingId, QStringLiteral("act")}))
      .body(JsonBody().always("action", action))
      .record<ClassBookingOut>();
}

QCoro::Task<QList<ClassMembershipPlanOut>>
ClassesRepository::listMembershipPlans(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {plans})).list<ClassMembershipPlanOut>();
}

// The billing period is fixed to monthly, so the price covers a month although the allowance is
// counted per week: with sessionsPerWeek at 2, priceCents still pays for the whole month and not
// for one week.
QCoro::Task<ClassMembershipPlanOut>
ClassesRepository::createMembershipPlan(const QString &clubId,
                                        const MembershipPlanInput &plan) const {
  return ServiceCall::post(client_, clubPath(clubId, {plans}))
      .body(JsonBody()
                .always("name", plan.name)
                .always("billing_period", QStringLiteral("monthly"))
                .always("price_cents", plan.priceCents)
                .always("currency", ars)
                .always("sessions_per_week", plan.sessionsPerWeek)
                .always("active", true))
      .record<ClassMembershipPlanOut>();
}

// As with class types, every field of the input is sent, so an unset sessionsPerWeek goes out as
// 1. Billing period, currency and the active flag stay out of the body.
QCoro::Task<ClassMembershipPlanOut>
ClassesRepository::updateMembershipPlan(const QString &clubId, const QString &planId,
                                        const MembershipPlanInput &plan) const {
  return ServiceCall::patch(client_, clubPath(clubId, {plans, planId}))
      .body(JsonBody()
                .always("name", plan.name)
                .always("price_cents", plan.priceCents)
                .always("sessions_per_week", plan.sessionsPerWeek))
      .record<ClassMembershipPlanOut>();
}

QCoro::Task<> ClassesRepository::deleteMembershipPlan(const QString &clubId,
                                                      const QString &planId) const {
  return ServiceCall::del(client_, clubPath(clubId, {plans, planId})).nothing();
}

// A value of 0 is sent like any other number, not treated as missing.
QCoro::Task<> ClassesRepository::updateCancellationHours(const QString &clubId, int hours) const {
  return ServiceCall::patch(
             client_, clubPath(clubId, {QStringLiteral("settings"), QStringLiteral("classes")}))
      .body(JsonBody().always("class_cancellation_hours", hours))
      .nothing();
}

QCoro::Task<QList<ClubCoachOut>> ClassesRepository::listClubCoaches(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("coaches")}))
      .list<ClubCoachOut>();
}

// Coaches are read from "coaches" but written through "members", because being a coach is a role
// of a member. The answer is dropped, so call listClubCoaches again to get the new coach's record.
QCoro::Task<> ClassesRepository::addClubCoach(const QString &clubId, const QString &userId) const {
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("members")}))
      .body(JsonBody().always("user_id", userId).always("role", QStringLiteral("coach")))
      .nothing();
}

// The path ends in the role, so the request names the coach role of this member and not the
// membership as a whole. Keep that last segment.
QCoro::Task<> ClassesRepository::removeClubCoach(const QString &clubId,
                                                 const QString &userId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("members"), userId,
                                                     QStringLiteral("coach")}))
      .nothing();
}

// The query is a named variable because the search is conditional; the calls on it change it in
// place. The offset stays 0, so a larger club is narrowed by the search text and not by paging.
QCoro::Task<QList<ClassStudentSummaryOut>>
ClassesRepository::listClassStudents(const QString &clubId,
                                     const std::optional<QString> &search) const {
  RequestQuery query;
  query.always("limit", 200).always("offset", 0);
  // None and "" give the same request, with only limit and offset; "ana" adds search=ana. A text
  // of blanks is not empty and is sent as it is. ClassStudentsQuery still holds none and "" to be
  // different keys.
  if (search && !search->isEmpty()) {
    query.always("search", *search);
  }
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("class-students")}))
      .query(query)
      .list<ClassStudentSummaryOut>();
}

// Students are looked up by their user id; there is no separate student id.
QCoro::Task<ClassStudentDetailOut> ClassesRepository::getClassStudent(const QString &clubId,
                                                                      const QString &userId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("class-students"), userId}))
      .record<ClassStudentDetailOut>();
}
