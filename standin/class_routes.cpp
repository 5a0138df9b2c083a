/*
 * Answers the club's class requests: class types and monthly plans, weekly templates, sessions,
 * coaches and students. Sessions are not stored: upcomingSessions derives them from the active
 * templates on each call, and class bookings and waitlist entries point at them through the
 * derived session id. That id therefore ties the stored records together, and changing how it is
 * built would detach the bookings already made. Handlers read and write the shared state's store
 * under per-club paths and throw HttpError when a check fails. The demo data goes through the same
 * store, and needs its types and templates inserted before it can ask for sessions to book.
 */
#include "class_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// The placeholder name has to stay "clubId", because clubIdOf reads the path parameter by that
// name.
const QString clubRoute = QStringLiteral("/clubs/{clubId}");

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}
// Builds the store path of one of the club's collections. Readers and writers meet only through
// this string, so a name spelled differently in one place would read another collection.
QString pathOf(const QString &clubId, const char *name) {
  return clubPath(clubId, QString::fromLatin1(name));
}

// Answers a bare JSON array with status 200. No items gives an empty array, not an error.
StandinResponse listOf(const QList<QJsonObject> &items) {
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(item);
  return StandinResponse::json(200, list);
}

// Keeps the items whose text under the key equals the value, in their original order. A missing or
// non-text field reads as empty text, so it does not match a real id.
QList<QJsonObject> where(const QList<QJsonObject> &items, const QString &key,
                         const QString &value) {
  QList<QJsonObject> kept;
  for (const QJsonObject &item : items) {
    if (item.value(key).toString() == value)
      kept.append(item);
  }
  return kept;
}

// Looks a coach up by user id, which works because coaches are stored with their user id as record
// id. An unknown one is a 422 and not a 404: the id comes from a request's body, not from its
// path.
QJsonObject coachOf(const StandinState &state, const QString &clubId, const QString &userId) {
  const auto coach = state.store.get(pathOf(clubId, "coaches"), userId);
  if (!coach)
    throw HttpError(422, QStringLiteral("\"%1\" no es profe del club").arg(userId));
  return *coach;
}

// The sessions that the active templates give from today on, one per coach line and day, with
// the figures of their bookings and waitlist. Ids are stable for a template, day and line.
QList<QJsonObject> upcomingSessions(const StandinState &state, const QString &clubId, int days) {
  // The day is taken on the club's clock. At 01:00 UTC on a Wednesday it is still 22:00 on Tuesday
  // in Buenos Aires, so the list must start with Tuesday's classes.
  const QTimeZone zone(QByteArrayLiteral("America/Argentina/Buenos_Aires"));
  const QDate today = QDateTime::currentDateTime().toTimeZone(zone).date();
  // Bookings and waitlist are read once, before the loops, and then filtered for each session.
  const QList<QJsonObject> bookings = state.store.list(pathOf(clubId, "class-bookings"));
  const QList<QJsonObject> waiting = state.store.list(pathOf(clubId, "class-waitlist"));
  QList<QJsonObject> sessions;
  for (int offset = 0; offset < days; ++offset) {
    const QDate day = today.addDays(offset);
    for (const QJsonObject &slot : state.store.list(pathOf(clubId, "class-slot-templates"))) {
      // Templates count days from 0 for Monday, while QDate::dayOfWeek() counts from 1. A Tuesday
      // is 2 in Qt, and 2 - 1 = 1 matches a template stored with day 1. A paused template gives no
      // sessions at all.
      if (!slot.value(QStringLiteral("active")).toBool() ||
          slot.value(QStringLiteral("day_of_week")).toInt() != day.dayOfWeek() - 1)
        continue;
      const auto type = state.store.get(pathOf(clubId, "class-types"),
                                        slot.value(QStringLiteral("class_type_id")).toString());
      // A template can outlive its class type; its sessions then fall back to 4 places.
      const int capacity = type ? type->value(QStringLiteral("capacity")).toInt() : 4;
      // The price comes from the template, not from the class type, so the same type can cost less
      // at one hour than at another.
      const qint64 price = slot.value(QStringLiteral("price_per_person_cents")).toInteger();
      const QTime start = QTime::fromString(slot.value(QStringLiteral("start_time")).toString(),
                                            QStringLiteral("HH:mm"));
      // Day and time are joined in the club's zone before the conversion to UTC: a class at 19:00
      // there starts at 22:00 UTC. Nothing compares this with the present hour, so a class that
      // began earlier today is still listed.
      const QDateTime startsAt(day, start, zone);
      const QDateTime endsAt =
          startsAt.addSecs(60 * slot.value(QStringLiteral("duration_minutes")).toInt());
      // Lines are numbered from 1 by their place in the template's coach list. That place is part
      // of the session id, so reordering the coaches of a stored template would hand one coach's
      // bookings to another.
      int line = 0;
      for (const QJsonValue &value : slot.value(QStringLiteral("coaches")).toArray()) {
        const QJsonObject coach = value.toObject();
        // The id is the template's id, the day as eight digits and the line number, joined by
        // hyphens. The same template, day and line give the same id on each call, which is how a
        // stored booking finds its session again.
        const QString id = QStringLiteral("%1-%2-%3")
                               .arg(slot.value(QStringLiteral("id")).toString(),
                                    day.toString(QStringLiteral("yyyyMMdd")))
                               .arg(++line);
        // Everything but a cancelled booking takes a place, so players marked "attended" or
        // "no_show" still count.
        int booked = 0;
        for (const QJsonObject &booking : where(bookings, QStringLiteral("class_session_id"), id))
          booked += booking.value(QStringLiteral("status")) == QLatin1String("cancelled") ? 0 : 1;
        // Revenue follows the bookings and the maximum follows the places: 3 booked of 4 at
        // 1200000 cents give 3600000 of 4800000. The price is 64 bits wide, so the products are
        // computed in 64 bits too.
        sessions.append(
            {{QStringLiteral("id"), id},
             {QStringLiteral("club_id"), clubId},
             {QStringLiteral("template_id"), slot.value(QStringLiteral("id"))},
             {QStringLiteral("class_type_id"), slot.value(QStringLiteral("class_type_id"))},
             {QStringLiteral("coach_user_id"), coach.value(QStringLiteral("coach_user_id"))},
             {QStringLiteral("court_id"), coach.value(QStringLiteral("court_id"))},
             {QStringLiteral("starts_at"), isoUtc(startsAt)},
             {QStringLiteral("ends_at"), isoUtc(endsAt)},
             {QStringLiteral("capacity"), capacity},
             {QStringLiteral("price_cents"), price},
             {QStringLiteral("currency"), QStringLiteral("ARS")},
             {QStringLiteral("status"), QStringLiteral("scheduled")},
             {QStringLiteral("booked_count"), booked},
             {QStringLiteral("revenue_cents"), booked * price},
             {QStringLiteral("max_revenue_cents"), capacity * price},
             {QStringLiteral("waitlist_count"),
              int(where(waiting, QStringLiteral("class_session_id"), id).size())}});
      }
    }
  }
  // The order is by day, then by the store's order of templates, then by line. Within one day it
  // need not follow the starting time, so a caller that wants the earliest session has to compare
  // starts_at.
  return sessions;
}

// Checks the coach lines of a new template and turns them into the form that is stored. It needs
// the template's id beforehand, because each line's id is built from it.
QJsonArray coachLinesOf(const StandinState &state, const QString &clubId, const QString &slotId,
                        const QJsonArray &lines) {
  // A template without lines would be stored but never give a session, since sessions are made one
  // per line.
  if (lines.isEmpty())
    throw HttpError(422, QStringLiteral("La clase necesita al menos un profe"));
  QJsonArray coaches;
  QStringList courts;
  for (const QJsonValue &value : lines) {
    const BodyReader line(value);
    const QString coachId = line.requiredText(QStringLiteral("coach_user_id"));
    const QString court = line.requiredText(QStringLiteral("court_id"));
    // Two lines of one template run at the same time, so they cannot share a court.
    if (courts.contains(court))
      throw HttpError(422, QStringLiteral("Cada profe da la clase en otra cancha"));
    courts.append(court);
    const QJsonObject coach = coachOf(state, clubId, coachId);
    // The coach's name and rating are copied into the line as they are now; a later change to the
    // coach's record does not reach it. The size is read before the append, so the first line gets
    // number 1.
    coaches.append(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("%1-line-%2").arg(slotId).arg(coaches.size() + 1)},
        {QStringLiteral("coach_user_id"), coachId},
        {QStringLiteral("court_id"), court},
        {QStringLiteral("coach_name"), coach.value(QStringLiteral("display_name"))},
        {QStringLiteral("coach_rating_avg"), coach.value(QStringLiteral("rating_avg"))},
        {QStringLiteral("coach_rating_count"), coach.value(QStringLiteral("rating_count"))}});
  }
  return coaches;
}

// Creates a weekly template. Whatever can be refused is checked before the insert at the end, so a
// rejected request leaves nothing behind in the store.
StandinResponse createTemplate(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const BodyReader body(context.body);
  const QString typeId = body.requiredText(QStringLiteral("class_type_id"));
  if (!state.store.get(pathOf(clubId, "class-types"), typeId))
    throw HttpError(422, QStringLiteral("No existe ese tipo de clase"));
  const qint64 day = body.requiredInteger(QStringLiteral("day_of_week"));
  const QString start = body.requiredText(QStringLiteral("start_time"));
  const QString mode = body.requiredText(QStringLiteral("sale_mode"));
  // Days run from 0, Monday, to 6, Sunday, as upcomingSessions expects. The time must parse as
  // "HH:mm" here, because upcomingSessions parses it again in that format without checking the
  // result.
  if (day < 0 || day > 6 || !QTime::fromString(start, QStringLiteral("HH:mm")).isValid() ||
      !QStringList{"both", "monthly", "single"}.contains(mode))
    throw HttpError(422, QStringLiteral("Día, hora o modo de venta no válidos"));
  // The id is made here and not left to the insert, because the coach lines need it for their own
  // ids. Only the last eight characters of the new id are used, after the club's id and "-slot-".
  const QString id = QStringLiteral("%1-slot-%2").arg(clubId, state.store.newId().right(8));
  QJsonObject slot{
      {QStringLiteral("id"), id},
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("class_type_id"), typeId},
      {QStringLiteral("day_of_week"), day},
      {QStringLiteral("start_time"), start},
      {QStringLiteral("duration_minutes"),
       body.requiredInteger(QStringLiteral("duration_minutes"))},
      {QStringLiteral("price_per_person_cents"),
       body.requiredInteger(QStringLiteral("price_per_person_cents"))},
      {QStringLiteral("currency"), QStringLiteral("ARS")},
      {QStringLiteral("sale_mode"), mode},
      {QStringLiteral("active"), body.optionalBool(QStringLiteral("active")).value_or(true)},
      {QStringLiteral("coaches"),
       coachLinesOf(state, clubId, id, body.requiredArray(QStringLiteral("coach_lines")))}};
  return StandinResponse::json(201,
                               state.store.insert(pathOf(clubId, "class-slot-templates"), slot));
}

// Builds a student's row for the list: the stored record plus figures worked out from bookings,
// sessions and subscriptions. The upcoming figures cover 30 days, counting today, so a booking
// beyond that is not included.
QJsonObject studentSummary(const StandinState &state, const QString &clubId,
                           const QJsonObject &student) {
  const QString userId = student.value(QStringLiteral("user_id")).toString();
  // The sessions are derived once, before the loop over the bookings, because each call walks all
  // the days and templates again.
  const QList<QJsonObject> sessions = upcomingSessions(state, clubId, 30);
  int upcoming = 0;
  // Stays null when no booking matches, so a student without coming classes is answered with a
  // null next_class_at.
  QJsonValue next = QJsonValue::Null;
  for (const QJsonObject &booking : where(state.store.list(pathOf(clubId, "class-bookings")),
                                          QStringLiteral("user_id"), userId)) {
    // A booking counts only if its session is still among the derived ones and its status is
    // "booked". Cancelled and already marked ones are left out, as are bookings of a paused or
    // removed template.
    for (const QJsonObject &session : sessions) {
      if (session.value(QStringLiteral("id")) ==
              booking.value(QStringLiteral("class_session_id")) &&
          booking.value(QStringLiteral("status")) == QLatin1String("booked")) {
        ++upcoming;
        // Keeps the earliest start, since bookings come in store order. Comparing the texts
        // compares the times only because isoUtc writes them all in one form; a different form for
        // some of them would break it.
        if (next.isNull() ||
            session.value(QStringLiteral("starts_at")).toString() < next.toString())
          next = session.value(QStringLiteral("starts_at"));
      }
    }
  }
  QJsonObject summary = student;
  // The row is identified by user_id, so the store's own id is dropped from the answer.
  summary.remove(QStringLiteral("id"));
  summary.insert(QStringLiteral("upcoming_bookings_count"), upcoming);
  summary.insert(QStringLiteral("next_class_at"), next);
  summary.insert(QStringLiteral("active_subscription_count"),
                 int(where(state.store.list(pathOf(clubId, "class-subscriptions")),
                           QStringLiteral("user_id"), userId)
                         .size()));
  return summary;
}

// Builds a student's full page. Unlike the summary, it lists a booking of the next 30 days
// whatever its status and sends the status along, so this list can be longer than
// upcoming_bookings_count.
QJsonObject studentDetail(const StandinState &state, const QString &clubId,
                          const QJsonObject &student) {
  const QString userId = student.value(QStringLiteral("user_id")).toString();
  QJsonArray upcoming;
  for (const QJsonObject &booking : where(state.store.list(pathOf(clubId, "class-bookings")),
                                          QStringLiteral("user_id"), userId)) {
    for (const QJsonObject &session : upcomingSessions(state, clubId, 30)) {
      // A booking whose session is no longer derived matches nothing and is left out of the list.
      if (session.value(QStringLiteral("id")) != booking.value(QStringLiteral("class_session_id")))
        continue;
      upcoming.append(QJsonObject{
          {QStringLiteral("booking_id"), booking.value(QStringLiteral("id"))},
          {QStringLiteral("session_id"), session.value(QStringLiteral("id"))},
          {QStringLiteral("coach_user_id"), session.value(QStringLiteral("coach_user_id"))},
          {QStringLiteral("court_id"), session.value(QStringLiteral("court_id"))},
          {QStringLiteral("class_type_id"), session.value(QStringLiteral("class_type_id"))},
          {QStringLiteral("status"), booking.value(QStringLiteral("status"))},
          {QStringLiteral("starts_at"), session.value(QStringLiteral("starts_at"))},
          {QStringLiteral("ends_at"), session.value(QStringLiteral("ends_at"))},
          {QStringLiteral("subscription_id"), booking.value(QStringLiteral("subscription_id"))},
          {QStringLiteral("price_cents"), session.value(QStringLiteral("price_cents"))}});
    }
  }
  QJsonArray subscriptions;
  for (const QJsonObject &subscription :
       where(state.store.list(pathOf(clubId, "class-subscriptions")), QStringLiteral("user_id"),
             userId))
    subscriptions.append(subscription);
  // The answer is composed field by field, so a new field in the student's record does not appear
  // here until it is added.
  return {{QStringLiteral("user_id"), userId},
          {QStringLiteral("display_name"), student.value(QStringLiteral("display_name"))},
          {QStringLiteral("avatar_url"), QJsonValue::Null},
          {QStringLiteral("city"), student.value(QStringLiteral("city"))},
          {QStringLiteral("province"), QStringLiteral("Buenos Aires")},
          {QStringLiteral("upcoming_bookings"), upcoming},
          {QStringLiteral("past_bookings"), student.value(QStringLiteral("past_bookings"))},
          {QStringLiteral("subscriptions"), subscriptions}};
}

void addTypeAndPlanRoutes(ServiceRouteTable &routes, StandinState &state) {
  addCollection(routes, state, clubRoute + QStringLiteral("/class-types"),
                {.idPrefix = QStringLiteral("{clubId}-class-type"),
                 .fields = {{QStringLiteral("name"), FieldType::Text},
                            {QStringLiteral("duration_minutes"), FieldType::Integer},
                            {QStringLiteral("price_cents"), FieldType::Integer},
                            {QStringLiteral("capacity"), FieldType::Integer}},
                 .read = false,
                 .replace = false});
  const QString plans = clubRoute + QStringLiteral("/class-membership-plans");
  // Creation is turned off here because the POST below takes its place, with a check and fixed
  // fields of its own.
  addCollection(routes, state, plans,
                {.idPrefix = QStringLiteral("{clubId}-plan"),
                 .fields = {{QStringLiteral("name"), FieldType::Text},
                            {QStringLiteral("price_cents"), FieldType::Integer},
                            {QStringLiteral("sessions_per_week"), FieldType::Integer, false}},
                 .create = false,
                 .read = false,
                 .replace = false});
  // Every plan the panel creates is a monthly one of some classes a week.
  addAction(routes, QStringLiteral("POST"), plans, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const BodyReader body(context.body);
    // Another period is refused instead of being changed silently, since the stored plan is always
    // written as monthly.
    if (body.requiredText(QStringLiteral("billing_period")) != u"monthly")
      throw HttpError(422, QStringLiteral("Los planes son mensuales"));
    // Kind, period and currency are set here and not taken from the body. The record has no id
    // yet, so the insert gets a prefix for it. Without sessions_per_week the field is stored as
    // null, which keeps the key present.
    return StandinResponse::json(
        201,
        state.store.insert(
            pathOf(clubId, "class-membership-plans"),
            {{QStringLiteral("club_id"), clubId},
             {QStringLiteral("name"), body.requiredFilledText(QStringLiteral("name"))},
             {QStringLiteral("kind"), QStringLiteral("weekly_sessions")},
             {QStringLiteral("billing_period"), QStringLiteral("monthly")},
             {QStringLiteral("price_cents"), body.requiredInteger(QStringLiteral("price_cents"))},
             {QStringLiteral("currency"), QStringLiteral("ARS")},
             {QStringLiteral("sessions_per_week"),
              body.optionalInteger(QStringLiteral("sessions_per_week"))
                  ? QJsonValue(*body.optionalInteger(QStringLiteral("sessions_per_week")))
                  : QJsonValue::Null},
             {QStringLiteral("active"),
              body.optionalBool(QStringLiteral("active")).value_or(true)}},
            clubId + QStringLiteral("-plan")));
  });
  addAction(
      routes, QStringLiteral("PATCH"), clubRoute + QStringLiteral("/settings/classes"),
      [&state](RouteContext &context) {
        const qint64 hours =
            BodyReader(context.body).requiredInteger(QStringLiteral("class_cancellation_hours"));
        // Zero is accepted; only negative hours are refused.
        if (hours < 0)
          throw HttpError(422, QStringLiteral("Las horas no pueden ser negativas"));
        // The setting lives on the club's own record, not in a class collection. The answer holds
        // just this field and not the whole club.
        updateClubFields(state.store, clubIdOf(context),
                         {{QStringLiteral("class_cancellation_hours"), hours}});
        return StandinResponse::json(
            200, QJsonObject{{QStringLiteral("class_cancellation_hours"), hours}});
      });
}

void addSlotAndSessionRoutes(ServiceRouteTable &routes, StandinState &state) {
  const QString templates = clubRoute + QStringLiteral("/class-slot-templates");
  // The generic create, read, replace, merge and remove are turned off; the POST, PATCH and DELETE
  // below do their own checks.
  addCollection(
      routes, state, templates,
      {.create = false, .read = false, .replace = false, .merge = false, .remove = false});
  addAction(routes, QStringLiteral("POST"), templates,
            [&state](RouteContext &context) { return createTemplate(state, context); });
  // Changes only whether the template is active; other fields of the body are ignored. Pausing
  // takes its sessions out of the upcoming list but leaves their bookings stored. They match again
  // once it is resumed, because the session ids come out the same.
  addAction(routes, QStringLiteral("PATCH"), templates + QStringLiteral("/{templateId}"),
            [&state](RouteContext &context) {
              const bool active = BodyReader(context.body).requiredBool(QStringLiteral("active"));
              const auto stored =
                  state.store.merge(pathOf(clubIdOf(context), "class-slot-templates"),
                                    context.param(QStringLiteral("templateId")),
                                    {{QStringLiteral("active"), active}});
              // The merge gives nothing back when there is no such template, which becomes the
              // 404.
              if (!stored)
                throw HttpError(404, QStringLiteral("No existe ese horario"));
              return StandinResponse::json(200, *stored);
            });
  // Removes the template alone. Its sessions disappear with it, since they are derived, while
  // class bookings and waitlist entries are not touched here.
  addAction(routes, QStringLiteral("DELETE"), templates + QStringLiteral("/{templateId}"),
            [&state](RouteContext &context) {
              if (!state.store.remove(pathOf(clubIdOf(context), "class-slot-templates"),
                                      context.param(QStringLiteral("templateId"))))
                throw HttpError(404, QStringLiteral("No existe ese horario"));
              return StandinResponse::noContent();
            });
  addAction(routes, QStringLiteral("GET"), clubRoute + QStringLiteral("/class-sessions/upcoming"),
            [&state](RouteContext &context) {
              // Keeps the horizon between 1 and 90 days. Text that is not a number reads as 0 and
              // becomes 1, which is today only; 365 becomes 90.
              const int days =
                  qBound(1, context.request.queryValue(QStringLiteral("horizon_days")).toInt(), 90);
              return listOf(upcomingSessions(state, clubIdOf(context), days));
            });
  addAction(routes, QStringLiteral("GET"),
            clubRoute + QStringLiteral("/class-sessions/{sessionId}/bookings"),
            [&state](RouteContext &context) {
              // An unknown session gives an empty list and not a 404: sessions are not stored, so
              // there is no record to look up.
              return listOf(where(state.store.list(pathOf(clubIdOf(context), "class-bookings")),
                                  QStringLiteral("class_session_id"),
                                  context.param(QStringLiteral("sessionId"))));
            });
  addAction(routes, QStringLiteral("GET"),
            clubRoute + QStringLiteral("/class-sessions/{sessionId}/waitlist"),
            [&state](RouteContext &context) {
              return listOf(where(state.store.list(pathOf(clubIdOf(context), "class-waitlist")),
                                  QStringLiteral("class_session_id"),
                                  context.param(QStringLiteral("sessionId"))));
            });
  // Records attendance by overwriting the booking's status. From then on the student's summary no
  // longer counts it as upcoming, while the session's booked_count still does.
  addAction(routes, QStringLiteral("POST"),
            clubRoute + QStringLiteral("/class-bookings/{classBookingId}/act"),
            [&state](RouteContext &context) {
              const QString action =
                  BodyReader(context.body).requiredText(QStringLiteral("action"));
              if (action != u"attended" && action != u"no_show")
                throw HttpError(422, QStringLiteral("La asistencia es \"attended\" o \"no_show\""));
              const auto stored = state.store.merge(pathOf(clubIdOf(context), "class-bookings"),
                                                    context.param(QStringLiteral("classBookingId")),
                                                    {{QStringLiteral("status"), action}});
              if (!stored)
                throw HttpError(404, QStringLiteral("No existe esa reserva de clase"));
              return StandinResponse::json(200, *stored);
            });
}

// Registers the routes of coaches and students. Both are stored per club under the person's user
// id, and that is what lets the paths with {userId} find them directly.
void addPeopleRoutes(ServiceRouteTable &routes, StandinState &state) {
  addCollection(
      routes, state, clubRoute + QStringLiteral("/coaches"),
      {.create = false, .read = false, .replace = false, .merge = false, .remove = false});
  addAction(routes, QStringLiteral("POST"), clubRoute + QStringLiteral("/members"),
            [&state](RouteContext &context) {
              const BodyReader body(context.body);
              const QString userId = body.requiredText(QStringLiteral("user_id"));
              // The checks go from the request to the store: a role other than coach is 422, an
              // unknown player 404, and one who is already a coach of this club 409.
              if (body.requiredText(QStringLiteral("role")) != u"coach")
                throw HttpError(422, QStringLiteral("Desde acá solo se suman profes"));
              const auto player = state.store.get(QStringLiteral("players"), userId);
              if (!player)
                throw HttpError(404, QStringLiteral("No existe ese usuario"));
              const QString coaches = pathOf(clubIdOf(context), "coaches");
              if (state.store.get(coaches, userId))
                throw HttpError(409, QStringLiteral("Ya es profe del club"));
              // The user id is also the record's id. The duplicate check above, coachOf and the
              // DELETE below look the coach up by it, so a generated id would break all three.
              // With no ratings yet the average is null and not 0.
              state.store.insert(coaches, {{QStringLiteral("id"), userId},
                                           {QStringLiteral("user_id"), userId},
                                           {QStringLiteral("display_name"),
                                            player->value(QStringLiteral("display_name"))},
                                           {QStringLiteral("avatar_url"), QJsonValue::Null},
                                           {QStringLiteral("rating_avg"), QJsonValue::Null},
                                           {QStringLiteral("rating_count"), 0}});
              return StandinResponse::json(
                  201, QJsonObject{{QStringLiteral("user_id"), userId},
                                   {QStringLiteral("role"), QStringLiteral("coach")}});
            });
  // Takes the person off the club's coaches only; the player's own record stays. Templates keep
  // the coach lines they already hold.
  addAction(routes, QStringLiteral("DELETE"), clubRoute + QStringLiteral("/members/{userId}/coach"),
            [&state](RouteContext &context) {
              if (!state.store.remove(pathOf(clubIdOf(context), "coaches"),
                                      context.param(QStringLiteral("userId"))))
                throw HttpError(404, QStringLiteral("No es profe del club"));
              return StandinResponse::noContent();
            });
  addAction(
      routes, QStringLiteral("GET"), clubRoute + QStringLiteral("/class-students"),
      [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        const QString search = context.request.queryValue(QStringLiteral("search")).trimmed();
        QList<QJsonObject> rows;
        for (const QJsonObject &student : state.store.list(pathOf(clubId, "class-students"))) {
          // Letter case is ignored but accents are not: "LUCÍA" finds Lucía and "lucia" does not.
          // An empty search keeps everyone.
          if (search.isEmpty() || student.value(QStringLiteral("display_name"))
                                      .toString()
                                      .contains(search, Qt::CaseInsensitive))
            rows.append(studentSummary(state, clubId, student));
        }
        // Paging applies after the search, so offset and limit count matching students. With three
        // matches, offset 1 and limit 1 give the second one. A negative offset becomes 0, and an
        // offset past the end gives an empty list.
        const int offset = qMax(0, context.request.queryValue(QStringLiteral("offset")).toInt());
        bool limited = false;
        const int limit = context.request.queryValue(QStringLiteral("limit")).toInt(&limited);
        // A limit that is missing or not a number becomes -1, which mid() takes as "to the end".
        // An explicit 0 is a valid number and gives an empty list.
        return listOf(rows.mid(offset, limited ? limit : -1));
      });
  addAction(routes, QStringLiteral("GET"), clubRoute + QStringLiteral("/class-students/{userId}"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const auto student = state.store.get(pathOf(clubId, "class-students"),
                                                   context.param(QStringLiteral("userId")));
              if (!student)
                throw HttpError(404, QStringLiteral("No es alumno del club"));
              return StandinResponse::json(200, studentDetail(state, clubId, *student));
            });
}

} // namespace

// Registers the three groups of routes. Their handlers keep a reference to the state, so the state
// has to outlive the route table.
void addClassRoutes(ServiceRouteTable &routes, StandinState &state) {
  addTypeAndPlanRoutes(routes, state);
  addSlotAndSessionRoutes(routes, state);
  addPeopleRoutes(routes, state);
}

// Fills a club with demo classes. The order matters: types and templates go in before the sessions
// are derived, and the bookings need those sessions' ids. Records go straight into the store
// without the checks of createTemplate, so the values written here have to keep the same rules
// themselves.
void seedClassDemo(StandinState &state, const QString &clubId) {
  const QString coachId = QStringLiteral("user-demo-coach");
  state.store.insert(
      pathOf(clubId, "coaches"),
      {{QStringLiteral("id"), coachId},
       {QStringLiteral("user_id"), coachId},
       {QStringLiteral("display_name"), QStringLiteral("Diego Fernández")},
       {QStringLiteral("avatar_url"), QJsonValue::Null},
       {QStringLiteral("bio"), QStringLiteral("Profe nacional, 10 años de experiencia")},
       {QStringLiteral("rating_avg"), 4.8},
       {QStringLiteral("rating_count"), 23}});
  // A second coach, without ratings, in the same shape as one just added through the members
  // route.
  state.store.insert(pathOf(clubId, "coaches"),
                     {{QStringLiteral("id"), QStringLiteral("player-4")},
                      {QStringLiteral("user_id"), QStringLiteral("player-4")},
                      {QStringLiteral("display_name"), QStringLiteral("Juan Pérez")},
                      {QStringLiteral("avatar_url"), QJsonValue::Null},
                      {QStringLiteral("rating_avg"), QJsonValue::Null},
                      {QStringLiteral("rating_count"), 0}});
  // The id argument is a suffix with its own leading hyphen, put directly after the club's id. The
  // templates below pass the same suffixes, so the two must stay equal.
  const auto type = [&](const char *id, const char *name, int minutes, qint64 price, int capacity) {
    state.store.insert(pathOf(clubId, "class-types"),
                       {{QStringLiteral("id"), clubId + QString::fromLatin1(id)},
                        {QStringLiteral("club_id"), clubId},
                        {QStringLiteral("name"), QString::fromUtf8(name)},
                        {QStringLiteral("description"), QJsonValue::Null},
                        {QStringLiteral("duration_minutes"), minutes},
                        {QStringLiteral("price_cents"), price},
                        {QStringLiteral("currency"), QStringLiteral("ARS")},
                        {QStringLiteral("capacity"), capacity},
                        {QStringLiteral("active"), true}});
  };
  // Prices are in cents: 1200000 is 12,000 pesos per person.
  type("-class-type-1", "Clase grupal", 60, 1200000, 4);
  type("-class-type-2", "Clase individual", 60, 2500000, 1);
  const auto slot = [&](int n, const char *typeSuffix, int day, const char *start, qint64 price,
                        const char *mode, bool active, int court) {
    // Template and line ids follow the pattern that createTemplate and coachLinesOf produce, with
    // a plain number in place of the generated part.
    const QString id = QStringLiteral("%1-slot-%2").arg(clubId).arg(n);
    state.store.insert(
        pathOf(clubId, "class-slot-templates"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("club_id"), clubId},
         {QStringLiteral("class_type_id"), clubId + QString::fromLatin1(typeSuffix)},
         {QStringLiteral("day_of_week"), day},
         {QStringLiteral("start_time"), QString::fromLatin1(start)},
         {QStringLiteral("duration_minutes"), 60},
         {QStringLiteral("price_per_person_cents"), price},
         {QStringLiteral("currency"), QStringLiteral("ARS")},
         {QStringLiteral("sale_mode"), QString::fromLatin1(mode)},
         {QStringLiteral("active"), active},
         {QStringLiteral("coaches"),
          QJsonArray{QJsonObject{
              {QStringLiteral("id"), id + QStringLiteral("-line-1")},
              {QStringLiteral("coach_user_id"), coachId},
              {QStringLiteral("court_id"), QStringLiteral("%1-court-%2").arg(clubId).arg(court)},
              {QStringLiteral("coach_name"), QStringLiteral("Diego Fernández")},
              {QStringLiteral("coach_rating_avg"), 4.8},
              {QStringLiteral("coach_rating_count"), 23}}}}});
  };
  // Days 1, 3, 5 and 6 are Tuesday, Thursday, Saturday and Sunday. The Sunday template is
  // inactive, so it shows in the list of templates but gives no sessions; its price also differs
  // from that of its class type.
  slot(1, "-class-type-1", 1, "19:00", 1200000, "both", true, 1);
  slot(2, "-class-type-1", 3, "19:00", 1200000, "both", true, 1);
  slot(3, "-class-type-2", 5, "10:00", 2500000, "single", true, 2);
  slot(4, "-class-type-1", 6, "11:00", 1000000, "monthly", false, 3);
  const auto plan = [&](int n, const char *name, qint64 price, int perWeek) {
    state.store.insert(pathOf(clubId, "class-membership-plans"),
                       {{QStringLiteral("id"), QStringLiteral("%1-plan-%2").arg(clubId).arg(n)},
                        {QStringLiteral("club_id"), clubId},
                        {QStringLiteral("name"), QString::fromUtf8(name)},
                        {QStringLiteral("kind"), QStringLiteral("weekly_sessions")},
                        {QStringLiteral("billing_period"), QStringLiteral("monthly")},
                        {QStringLiteral("price_cents"), price},
                        {QStringLiteral("currency"), QStringLiteral("ARS")},
                        {QStringLiteral("sessions_per_week"), perWeek},
                        {QStringLiteral("active"), true}});
  };
  plan(1, "1 clase por semana", 4200000, 1);
  plan(2, "2 clases por semana", 7800000, 2);
  // The order counts: where places are short, the first students of this list get them.
  const QList<std::pair<const char *, const char *>> students{
      {"player-1", "Lucía Gómez"}, {"player-3", "Sofía Álvarez"}, {"player-5", "Camila Torres"}};
  for (const auto &[id, name] : students) {
    // The record's id is the user id, which the student detail route uses for its lookup.
    state.store.insert(pathOf(clubId, "class-students"),
                       {{QStringLiteral("id"), QString::fromLatin1(id)},
                        {QStringLiteral("user_id"), QString::fromLatin1(id)},
                        {QStringLiteral("display_name"), QString::fromUtf8(name)},
                        {QStringLiteral("avatar_url"), QJsonValue::Null},
                        {QStringLiteral("city"), QStringLiteral("La Plata")},
                        {QStringLiteral("total_attended_last_30d"), 4},
                        {QStringLiteral("past_bookings"), QJsonArray{}}});
  }
  // Ties the first student to the second plan and the first template through the ids built above,
  // so renumbering those means changing them here too.
  state.store.insert(
      pathOf(clubId, "class-subscriptions"),
      {{QStringLiteral("id"), clubId + QStringLiteral("-subscription-1")},
       {QStringLiteral("club_id"), clubId},
       {QStringLiteral("user_id"), QStringLiteral("player-1")},
       {QStringLiteral("plan_id"), clubId + QStringLiteral("-plan-2")},
       {QStringLiteral("class_slot_template_id"), clubId + QStringLiteral("-slot-1")},
       {QStringLiteral("status"), QStringLiteral("active")},
       {QStringLiteral("current_period_end"),
        isoUtc(QDateTime::currentDateTimeUtc().addDays(20))}});
  // The first sessions get their players, no more than their places, and the first one a player
  // waiting.
  const QList<QJsonObject> sessions = upcomingSessions(state, clubId, 30);
  int number = 0;
  // With these templates the first three sessions are one Tuesday, one Thursday and one Saturday,
  // whatever day the data is made. The two group classes have 4 places and take all three
  // students, the individual one has 1 and takes only the first: 3 + 3 + 1 = 7 bookings.
  for (const QJsonObject &session : sessions.mid(0, 3)) {
    const int places = session.value(QStringLiteral("capacity")).toInt();
    for (const auto &[id, name] : students.mid(0, places)) {
      // The number runs on across the sessions, so booking ids do not repeat. Bookings of the
      // student with the subscription point to it; the others carry null.
      state.store.insert(
          pathOf(clubId, "class-bookings"),
          {{QStringLiteral("id"), QStringLiteral("%1-class-booking-%2").arg(clubId).arg(++number)},
           {QStringLiteral("club_id"), clubId},
           {QStringLiteral("class_session_id"), session.value(QStringLiteral("id"))},
           {QStringLiteral("user_id"), QString::fromLatin1(id)},
           {QStringLiteral("subscription_id"),
            QString::fromLatin1(id) == u"player-1"
                ? QJsonValue(clubId + QStringLiteral("-subscription-1"))
                : QJsonValue::Null},
           {QStringLiteral("status"), QStringLiteral("booked")},
           {QStringLiteral("booked_at"), nowIso()},
           {QStringLiteral("cancelled_at"), QJsonValue::Null}});
      // The binding has to name both halves of the pair, but only the id is needed here.
      Q_UNUSED(name);
    }
  }
  // first() must not be called on an empty list, hence the check. The waiting player is not among
  // the students booked above, and the entry copies the session's times and court because the
  // session itself is not stored.
  if (!sessions.isEmpty())
    state.store.insert(
        pathOf(clubId, "class-waitlist"),
        {{QStringLiteral("club_id"), clubId},
         {QStringLiteral("class_session_id"), sessions.first().value(QStringLiteral("id"))},
         {QStringLiteral("kind"), QStringLiteral("class")},
         {QStringLiteral("starts_at"), sessions.first().value(QStringLiteral("starts_at"))},
         {QStringLiteral("ends_at"), sessions.first().value(QStringLiteral("ends_at"))},
         {QStringLiteral("court_id"), sessions.first().value(QStringLiteral("court_id"))},
         {QStringLiteral("user_id"), QStringLiteral("player-6")},
         {QStringLiteral("user_name"), QStringLiteral("Nicolás Díaz")},
         {QStringLiteral("status"), QStringLiteral("waiting")}});
}
