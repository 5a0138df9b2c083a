/*
 * Answers the club's booking requests over HTTP: free slots, new and repeated bookings, moves,
 * cancellations, balances and the waitlist. A handler reads and checks the request first and
 * throws HttpError with its status before it writes, so a refused request leaves the store as it
 * was. New bookings pass through freeCourtRequested() for the court and time, then bookingRecord()
 * for the full record, then the store. Bookings are never deleted: cancelling merges a status into
 * them, which frees their time because clash checks ignore cancelled ones. A fixed slot is a
 * record of its own, tied to its bookings by fixed_slot_id.
 */
#include "booking_routes.h"

#include "body_reader.h"
#include "booking_calendar.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The names in braces are the ones handlers pass to context.param(). The two routes below are
// built from this one, so it must stay declared first.
const QString clubRoute = QStringLiteral("/clubs/{clubId}");
const QString booking = clubRoute + QStringLiteral("/bookings/{bookingId}");
const QString fixedSlot = clubRoute + QStringLiteral("/fixed-slots/{fixedSlotId}");
// A fixed slot without an end is laid out this many times ahead; the service extends it as
// time goes by.
constexpr int openEndedOccurrences = 8;
// Bounds how many bookings a single request can store.
constexpr int mostOccurrences = 104;

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}
QString fixedSlotsPath(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("fixed-slots"));
}

// Each item passes through withProofLinks() because the store holds file ids, while a client needs
// an address.
StandinResponse listOf(const StandinState &state, const QList<QJsonObject> &items) {
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(withProofLinks(state, item));
  return StandinResponse::json(200, list);
}

// For bookings that may already carry a deposit proof. The creation routes answer with the stored
// record directly, since a new booking has none.
StandinResponse bookingAnswer(const StandinState &state, int status, const QJsonObject &stored) {
  return StandinResponse::json(status, withProofLinks(state, stored));
}

// The zone applies only to a text that names none; "Z" or an offset in the text takes precedence.
QDateTime requiredTime(const BodyReader &body, const QString &key, const QTimeZone &zoneless) {
  const std::optional<QDateTime> time = instantOf(body.requiredText(key), zoneless);
  if (!time)
    throw HttpError(422, QStringLiteral("El campo \"%1\" debe ser una fecha y hora").arg(key));
  return *time;
}

// The length is checked as well because Qt's ISO parsing accepts a date followed by more text:
// "2025-03-01T10:00" would otherwise pass as a day. Impossible days such as 2025-02-30 are refused
// by isValid().
QDate requiredDay(const QString &text, const QString &key) {
  const QDate day = QDate::fromString(text, Qt::ISODate);
  if (text.size() != 10 || !day.isValid())
    throw HttpError(422, QStringLiteral("\"%1\" debe ser una fecha AAAA-MM-DD").arg(key));
  return day;
}

// The span a body asks for, from "starts_at" to "ends_at" (times without a zone are UTC, as
// in every booking time).
TimeSpan requestedSpan(const BodyReader &body) {
  const TimeSpan span{requiredTime(body, QStringLiteral("starts_at"), QTimeZone::utc()),
                      requiredTime(body, QStringLiteral("ends_at"), QTimeZone::utc())};
  // Equal times are refused too, so 18:00 to 18:00 is a 422 and each requested span has a length.
  if (span.end <= span.start)
    throw HttpError(422, QStringLiteral("La reserva tiene que terminar después de empezar"));
  return span;
}

// Refuses a span that the court cannot take: another booking or a closure is in the way.
void checkCourtFree(const JsonStore &store, const QString &clubId, const QString &courtId,
                    const TimeSpan &span, const QString &exceptId = {}) {
  // Spans that only touch don't share time: 18:00-19:30 and 19:30-21:00 can stand on the same
  // court. `exceptId` exempts a booking from clashing with itself, but closures have no such
  // exception.
  if (clashingBooking(store, clubId, courtId, span, exceptId))
    throw HttpError(409, QStringLiteral("La cancha ya está reservada en ese horario"));
  if (clashingClosure(store, clubId, courtId, span))
    throw HttpError(409, QStringLiteral("La cancha está cerrada en ese horario"));
}

// For new bookings: an unknown court is a 404, an inactive one a 409. A court without an
// "is_active" field counts as active.
QJsonObject bookableCourt(const JsonStore &store, const QString &clubId, const QString &courtId) {
  const QJsonObject court = requireCourt(store, clubId, courtId);
  if (!court.value(QStringLiteral("is_active")).toBool(true))
    throw HttpError(409, QStringLiteral("La cancha no está tomando reservas"));
  return court;
}

// Accepts a booking of whatever status; handlers that change one go through requireLiveBooking()
// instead.
QJsonObject requireBooking(const JsonStore &store, const QString &clubId, const QString &id) {
  const std::optional<QJsonObject> found = store.get(bookingsPath(clubId), id);
  if (!found)
    throw HttpError(404, QStringLiteral("No existe esa reserva"));
  return *found;
}

// Refuses cancelled bookings only: a completed or no-show one still passes and can, for instance,
// have its balance collected.
QJsonObject requireLiveBooking(const JsonStore &store, const QString &clubId, const QString &id) {
  QJsonObject found = requireBooking(store, clubId, id);
  if (found.value(QStringLiteral("status")).toString() == u"cancelled")
    throw HttpError(409, QStringLiteral("La reserva ya está cancelada"));
  return found;
}

// Fields to merge into a stored booking; the rest of the record, price and payments included,
// stays. Shared by the three ways of cancelling so that they leave the same marks.
QJsonObject cancelled(const QString &userId) {
  return {{QStringLiteral("status"), QStringLiteral("cancelled")},
          {QStringLiteral("cancelled_at"), nowIso()},
          {QStringLiteral("cancelled_by_user_id"), userId}};
}

// Without a price, total and balance are both null, which means unknown, not zero. Otherwise the
// balance never drops below 0: a total of 2400000 with 1000000 paid leaves 1400000, and one with
// 2500000 paid leaves 0.
QJsonObject balanceOf(const QJsonObject &stored) {
  const QJsonValue total = stored.value(QStringLiteral("total_cents"));
  const qint64 paid = stored.value(QStringLiteral("paid_cents")).toInteger();
  return {{QStringLiteral("total_cents"), total.isDouble() ? total : QJsonValue()},
          {QStringLiteral("paid_cents"), paid},
          {QStringLiteral("balance_cents"),
           total.isDouble() ? QJsonValue(qMax<qint64>(0, total.toInteger() - paid)) : QJsonValue()},
          {QStringLiteral("currency"), stored.value(QStringLiteral("currency"))}};
}

// The names of the app players, as the directory has them.
QJsonArray namesOf(const JsonStore &store, const QJsonArray &userIds) {
  QJsonArray names;
  for (const QJsonValue &id : userIds) {
    const auto player = store.get(QStringLiteral("players"), id.toString());
    names.append(player ? player->value(QStringLiteral("display_name")).toString()
                        : QStringLiteral("Jugador"));
  }
  return names;
}

// Use the returned record rather than the one passed in: it is the one that carries the id.
QJsonObject storeBooking(StandinState &state, const QString &clubId, const QJsonObject &record) {
  return state.store.insert(bookingsPath(clubId), record, clubId + QStringLiteral("-booking"));
}

// The starts of a repeated booking, the first included, at the same wall-clock time.
QList<QDateTime> occurrenceStarts(const QDateTime &first, const QTimeZone &zone,
                                  const QString &type, int count) {
  // The repetition is counted on the club's calendar. In a zone three hours behind UTC, 00:30 UTC
  // on a Friday is 21:30 on Thursday, so a weekly series repeats on Thursdays. After a clock
  // change the club's time stays and the UTC time shifts.
  const QDateTime local = first.toTimeZone(zone);
  QList<QDateTime> starts;
  for (int n = 0; n < count; ++n) {
    // Each date is counted from the first one, not from the one before: a monthly series from
    // January 31 gives February 28 (or 29) and then March 31, where chained steps would stay on
    // the 28th. Types other than daily and weekly fall to monthly, so the caller must have checked
    // the type.
    const QDate day = type == u"daily"    ? local.date().addDays(n)
                      : type == u"weekly" ? local.date().addDays(7 * n)
                                          : local.date().addMonths(n);
    starts.append(QDateTime(day, local.time(), zone));
  }
  return starts;
}

// How many dates to lay out, the first included. A missing "end_mode" counts as "indefinite", and
// "max_occurrences" is read only in the mode of that name.
int occurrenceCount(const BodyReader &body) {
  const QString endMode =
      body.optionalText(QStringLiteral("end_mode")).value_or(QStringLiteral("indefinite"));
  if (endMode != u"indefinite" && endMode != u"until_date" && endMode != u"max_occurrences")
    throw HttpError(422, QStringLiteral("\"end_mode\" debe ser \"indefinite\", \"until_date\" o "
                                        "\"max_occurrences\""));
  if (endMode != u"max_occurrences")
    return openEndedOccurrences;
  const std::optional<qint64> count = body.optionalInteger(QStringLiteral("max_occurrences"));
  // At least 1 is required because storeFixedSlot() returns the first booking of the series and
  // dereferences it unchecked.
  if (!count || *count < 1 || *count > mostOccurrences)
    throw HttpError(
        422,
        QStringLiteral("\"max_occurrences\" debe ser un número entre 1 y %1").arg(mostOccurrences));
  return int(*count);
}

// A walk-in booking repeated as a fixed slot: the first date must be free; later dates that
// another booking or a closure already holds are left out of the series.
QJsonObject storeFixedSlot(StandinState &state, const QString &clubId, const QString &userId,
                           const QJsonObject &court, const TimeSpan &first, const BodyReader &body,
                           const QJsonObject &customer) {
  // Type and count are checked before the slot is inserted, so a bad request leaves no series
  // without bookings behind.
  const QString type = body.requiredText(QStringLiteral("recurrence_type"));
  if (type != u"daily" && type != u"weekly" && type != u"monthly")
    throw HttpError(422, QStringLiteral("\"recurrence_type\" debe ser \"daily\", \"weekly\" o "
                                        "\"monthly\""));
  const int count = occurrenceCount(body);
  const QString courtId = court.value(QStringLiteral("id")).toString();
  QJsonObject slot = customer;
  slot.insert(QStringLiteral("club_id"), clubId);
  slot.insert(QStringLiteral("court_id"), courtId);
  slot.insert(QStringLiteral("recurrence_type"), type);
  slot.insert(QStringLiteral("end_mode"),
              body.optionalText(QStringLiteral("end_mode")).value_or(QStringLiteral("indefinite")));
  slot.insert(QStringLiteral("status"), QStringLiteral("active"));
  slot.insert(QStringLiteral("skipped_dates"), QJsonArray{});
  slot = state.store.insert(fixedSlotsPath(clubId), slot, clubId + QStringLiteral("-fixed"));
  // Starts from the customer rather than from the slot: these fields override the defaults of
  // bookingRecord(), and the slot's "active" status would replace "booked".
  QJsonObject fields = customer;
  fields.insert(QStringLiteral("is_fixed_slot"), true);
  fields.insert(QStringLiteral("is_recurring"), true);
  fields.insert(QStringLiteral("fixed_slot_id"), slot.value(QStringLiteral("id")));
  // Each occurrence lasts as long as the first; only the start is recomputed from the calendar.
  const qint64 length = first.start.secsTo(first.end);
  std::optional<QJsonObject> firstBooking;
  for (const QDateTime &start :
       occurrenceStarts(first.start, clubZone(state.store, clubId), type, count)) {
    const TimeSpan span{start, start.addSecs(length)};
    // The first date isn't checked again, because freeCourtRequested() has already refused a taken
    // one; that also guarantees that firstBooking is set. Later dates are checked against the
    // series' own bookings too: a daily booking of 25 hours would clash with the one stored just
    // before it and lose every second date.
    if (firstBooking && (clashingBooking(state.store, clubId, courtId, span) ||
                         clashingClosure(state.store, clubId, courtId, span)))
      continue;
    // The record is built anew for each date, so the price is looked up for that date's weekday
    // and time.
    const QJsonObject stored = storeBooking(
        state, clubId, bookingRecord(state, clubId, court, span.start, span.end, userId, fields));
    if (!firstBooking)
      firstBooking = stored;
  }
  // The answer is one booking, in the same shape as a manual booking that isn't repeated; its
  // fixed_slot_id leads to the rest.
  return *firstBooking;
}

// Keeps the bookings whose start lies within the bounds: full times, or the club's days
// "yyyy-MM-dd" (a "to_date" day takes that whole day in).
QList<QJsonObject> bookingsWithin(const JsonStore &store, const QString &clubId,
                                  const RouteContext &context) {
  const QTimeZone zone = clubZone(store, clubId);
  // An empty parameter means no bound on that side. Ten characters are read as a day of the club;
  // a longer text is a full time, taken as UTC when it names no zone.
  const auto bound = [&](const QString &key, bool upper) -> std::optional<QDateTime> {
    const QString text = context.request.queryValue(key);
    if (text.isEmpty())
      return std::nullopt;
    if (text.size() == 10) {
      const QDate day = requiredDay(text, key);
      // The comparison below includes the bound itself, so an upper day ends one millisecond
      // before the next midnight: "2025-03-10" becomes 23:59:59.999 of that day in the club's
      // zone. Going through the next day's midnight keeps this right on days of 23 or 25 hours.
      return QDateTime(upper ? day.addDays(1) : day, QTime(0, 0), zone).addMSecs(upper ? -1 : 0);
    }
    const std::optional<QDateTime> time = instantOf(text, QTimeZone::utc());
    if (!time)
      throw HttpError(422, QStringLiteral("\"%1\" debe ser una fecha o una fecha y hora").arg(key));
    return time;
  };
  const std::optional<QDateTime> from = bound(QStringLiteral("from_date"), false);
  const std::optional<QDateTime> to = bound(QStringLiteral("to_date"), true);
  const QString status = context.request.queryValue(QStringLiteral("status"));
  QList<QJsonObject> kept;
  for (const QJsonObject &item : store.list(bookingsPath(clubId))) {
    const QDateTime start = bookingSpan(item).start;
    // Only the start counts: a booking that began before from_date is left out even if it is still
    // running then. An empty status keeps all of them, cancelled ones included.
    if ((from && start < *from) || (to && start > *to) ||
        (!status.isEmpty() && item.value(QStringLiteral("status")).toString() != status))
      continue;
    kept.append(item);
  }
  // The stable sort keeps bookings with the same start, on different courts for example, in the
  // order of the store.
  std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject &a, const QJsonObject &b) {
    return bookingSpan(a).start < bookingSpan(b).start;
  });
  return kept;
}

// Callers unpack this with a structured binding, which goes by position: reordering the fields
// means changing each [clubId, court, span].
struct BookingRequest {
  QString clubId;
  QJsonObject court;
  TimeSpan span;
};

// The court and time a new booking asks for, once nothing stands in their way.
BookingRequest freeCourtRequested(const StandinState &state, const RouteContext &context,
                                  const BodyReader &body) {
  // The order decides which error the client sees: the court first (404 or 409), then the times
  // (422), then a clash (409).
  const QString clubId = clubIdOf(context);
  const QJsonObject court =
      bookableCourt(state.store, clubId, body.requiredText(QStringLiteral("court_id")));
  const TimeSpan span = requestedSpan(body);
  checkCourtFree(state.store, clubId, court.value(QStringLiteral("id")).toString(), span);
  return {clubId, court, span};
}

void addSlotRoutes(ServiceRouteTable &routes, StandinState &state) {
  // Reads only. The date is a day of the club while the times go out in UTC, so a late slot can
  // carry the next day's UTC date. A missing or malformed date is a 422 before the court is looked
  // up.
  addAction(routes, QStringLiteral("GET"),
            clubRoute + QStringLiteral("/courts/{courtId}/available-slots"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString dateText = context.request.queryValue(QStringLiteral("date"));
              const QDate day = requiredDay(dateText, QStringLiteral("date"));
              const QJsonObject court =
                  requireCourt(state.store, clubId, context.param(QStringLiteral("courtId")));
              QJsonArray free;
              for (const TimeSpan &slot : freeSlots(state.store, clubId, court, day))
                free.append(QJsonObject{{QStringLiteral("starts_at"), isoUtc(slot.start)},
                                        {QStringLiteral("ends_at"), isoUtc(slot.end)}});
              return StandinResponse::json(
                  200, QJsonObject{{QStringLiteral("court_id"), court.value(QStringLiteral("id"))},
                                   {QStringLiteral("date"), day.toString(Qt::ISODate)},
                                   {QStringLiteral("slots"), free}});
            });
}

void addCreateRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), clubRoute + QStringLiteral("/bookings"),
            [&state](RouteContext &context) {
              // The route hands over the whole context because the bounds and the status come from
              // the query.
              return listOf(state, bookingsWithin(state.store, clubIdOf(context), context));
            });
  // An app players' booking; the answer wraps it with the payment it needs, if any.
  addAction(
      routes, QStringLiteral("POST"), clubRoute + QStringLiteral("/bookings"),
      [&state](RouteContext &context) {
        const BodyReader body(context.body);
        const QJsonArray players = body.requiredArray(QStringLiteral("participant_user_ids"));
        // Only the type of the ids is checked here; an id missing from the directory is accepted
        // and shown under the fallback name of namesOf().
        for (const QJsonValue &id : players) {
          if (!id.isString())
            throw HttpError(422, QStringLiteral("\"participant_user_ids\" debe ser una "
                                                "lista de textos"));
        }
        const auto [clubId, court, span] = freeCourtRequested(state, context, body);
        // The names are copied into the booking as they are now, so a player's later change of
        // name doesn't reach it. The creator is the user making the request, who need not be among
        // the players.
        const QJsonObject stored =
            storeBooking(state, clubId,
                         bookingRecord(state, clubId, court, span.start, span.end, context.userId,
                                       {{QStringLiteral("participant_user_ids"), players},
                                        {QStringLiteral("participant_display_names"),
                                         namesOf(state.store, players)}}));
        // Nothing is charged on creation, so "payment" is present but null.
        return StandinResponse::json(201, QJsonObject{{QStringLiteral("booking"), stored},
                                                      {QStringLiteral("payment"), QJsonValue()}});
      });
  // A walk-in customer's booking at the desk, maybe repeated as a fixed slot.
  addAction(
      routes, QStringLiteral("POST"), clubRoute + QStringLiteral("/bookings/manual"),
      [&state](RouteContext &context) {
        const BodyReader body(context.body);
        const QJsonValue name = body.textOrNull(QStringLiteral("external_customer_name"));
        // A null turns into an empty text here, so a missing name and one made of spaces are
        // refused alike. The name is stored as sent, without trimming.
        if (name.toString().trimmed().isEmpty())
          throw HttpError(422, QStringLiteral("Falta el nombre del cliente"));
        const QJsonObject customer{
            {QStringLiteral("external_customer_name"), name},
            {QStringLiteral("external_customer_phone"),
             body.textOrNull(QStringLiteral("external_customer_phone"))},
            {QStringLiteral("external_notes"), body.textOrNull(QStringLiteral("external_notes"))}};
        const auto [clubId, court, span] = freeCourtRequested(state, context, body);
        // The court and first date are already known to be free at this point, which
        // storeFixedSlot() relies on. Without the flag the recurrence fields in the body aren't
        // read.
        if (body.optionalBool(QStringLiteral("recurrence_enabled")).value_or(false))
          return StandinResponse::json(
              201, storeFixedSlot(state, clubId, context.userId, court, span, body, customer));
        return StandinResponse::json(
            201, storeBooking(state, clubId,
                              bookingRecord(state, clubId, court, span.start, span.end,
                                            context.userId, customer)));
      });
}

void addBookingActions(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("PATCH"), booking + QStringLiteral("/reschedule"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString id = context.param(QStringLiteral("bookingId"));
              // Checked before the body, so an unknown or cancelled booking is reported even if
              // the new times are wrong too.
              const QJsonObject stored = requireLiveBooking(state.store, clubId, id);
              const TimeSpan span = requestedSpan(BodyReader(context.body));
              // Passing the booking's own id lets it move by less than its length: from
              // 18:00-19:30 to 18:30-20:00 overlaps only itself.
              checkCourtFree(state.store, clubId,
                             stored.value(QStringLiteral("court_id")).toString(), span, id);
              // Only the two times are merged, so court, total and payments stay as they were. The
              // result can be dereferenced because the booking was found above.
              return bookingAnswer(
                  state, 200,
                  *state.store.merge(bookingsPath(clubId), id,
                                     {{QStringLiteral("starts_at"), isoUtc(span.start)},
                                      {QStringLiteral("ends_at"), isoUtc(span.end)}}));
            });
  addAction(routes, QStringLiteral("POST"), booking + QStringLiteral("/cancel"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString id = context.param(QStringLiteral("bookingId"));
              // Called for its checks alone. A second cancel gets a 409, which keeps the first
              // one's time and user from being overwritten.
              requireLiveBooking(state.store, clubId, id);
              return bookingAnswer(
                  state, 200,
                  *state.store.merge(bookingsPath(clubId), id, cancelled(context.userId)));
            });
  addAction(routes, QStringLiteral("GET"), booking + QStringLiteral("/balance"),
            [&state](RouteContext &context) {
              // Uses requireBooking(), so the balance of a cancelled booking can still be read.
              return StandinResponse::json(
                  200, balanceOf(requireBooking(state.store, clubIdOf(context),
                                                context.param(QStringLiteral("bookingId")))));
            });
  // Collects what is still owed in one payment of the desk.
  addAction(
      routes, QStringLiteral("POST"), booking + QStringLiteral("/collect-balance"),
      [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        const QString id = context.param(QStringLiteral("bookingId"));
        const QString method =
            BodyReader(context.body).requiredText(QStringLiteral("payment_method"));
        // The desk takes these two only; the check comes before the booking is looked up, so a bad
        // method is a 422 even for an unknown id.
        if (method != u"cash" && method != u"transfer")
          throw HttpError(422,
                          QStringLiteral("\"payment_method\" debe ser \"cash\" o \"transfer\""));
        const QJsonObject stored = requireLiveBooking(state.store, clubId, id);
        const QJsonObject balance = balanceOf(stored);
        // A null total means no price was found when the booking was made, which differs from
        // owing nothing and gets its own message.
        if (balance.value(QStringLiteral("total_cents")).isNull())
          throw HttpError(409,
                          QStringLiteral("La cancha no tiene precio: no hay saldo para cobrar"));
        const qint64 owed = balance.value(QStringLiteral("balance_cents")).toInteger();
        // Also stops a repeated request: after the first one the balance is 0, so no second
        // payment is stored.
        if (owed <= 0)
          throw HttpError(409, QStringLiteral("La reserva no tiene saldo pendiente"));
        // The payment is for what is owed, not for the whole price: with a total of 2400000 and
        // 1000000 already paid, it is 1400000.
        state.store.insert(
            clubPath(clubId, QStringLiteral("payments")),
            {{QStringLiteral("club_id"), clubId},
             {QStringLiteral("user_id"),
              stored.value(QStringLiteral("participant_user_ids")).toArray().first().toString()},
             {QStringLiteral("booking_id"), id},
             {QStringLiteral("amount_cents"), owed},
             {QStringLiteral("currency"), stored.value(QStringLiteral("currency"))},
             {QStringLiteral("status"), QStringLiteral("paid")},
             {QStringLiteral("payment_method"), method},
             {QStringLiteral("purpose"), QStringLiteral("booking_balance")},
             {QStringLiteral("paid_at"), nowIso()}},
            clubId + QStringLiteral("-payment"));
        // Setting paid to the total equals adding the payment, since owed was total minus paid:
        // 1000000 + 1400000 = 2400000. The balance answered is therefore 0.
        const QJsonObject paid = *state.store.merge(
            bookingsPath(clubId), id,
            {{QStringLiteral("paid_cents"), balance.value(QStringLiteral("total_cents"))}});
        return StandinResponse::json(200, balanceOf(paid));
      });
}

// Refuses a series already ended with a 409, so neither of the two actions below can change it
// again.
QJsonObject requireFixedSlot(const JsonStore &store, const QString &clubId, const QString &id) {
  const std::optional<QJsonObject> found = store.get(fixedSlotsPath(clubId), id);
  if (!found)
    throw HttpError(404, QStringLiteral("No existe ese turno fijo"));
  if (found->value(QStringLiteral("status")).toString() == u"cancelled")
    throw HttpError(409, QStringLiteral("El turno fijo ya está dado de baja"));
  return *found;
}

void addFixedSlotRoutes(ServiceRouteTable &routes, StandinState &state) {
  // Ends the series: its dates still to come are cancelled, the past ones stay as played.
  addAction(
      routes, QStringLiteral("POST"), fixedSlot + QStringLiteral("/cancel"),
      [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        const QString id = context.param(QStringLiteral("fixedSlotId"));
        requireFixedSlot(state.store, clubId, id);
        // Taken once, so that all bookings of the series are measured against the same instant.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QJsonObject &item : state.store.list(bookingsPath(clubId))) {
          // Only "booked" ones are touched: completed, no-show and already cancelled dates keep
          // their status and marks. A booking that has started stays as well.
          if (item.value(QStringLiteral("fixed_slot_id")).toString() == id &&
              item.value(QStringLiteral("status")).toString() == u"booked" &&
              bookingSpan(item).start >= now)
            state.store.merge(bookingsPath(clubId), item.value(QStringLiteral("id")).toString(),
                              cancelled(context.userId));
        }
        // Marks the series itself last; from then on requireFixedSlot() refuses it.
        return StandinResponse::json(
            200, *state.store.merge(fixedSlotsPath(clubId), id,
                                    {{QStringLiteral("status"), QStringLiteral("cancelled")}}));
      });
  // Skips one date: the club's own calendar date of the occurrence, so that a booking late in
  // the evening (already the next day in UTC) is the one skipped.
  addAction(routes, QStringLiteral("POST"), fixedSlot + QStringLiteral("/cancel-occurrence"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString id = context.param(QStringLiteral("fixedSlotId"));
              QJsonObject slot = requireFixedSlot(state.store, clubId, id);
              const QString dateText =
                  BodyReader(context.body).requiredText(QStringLiteral("date"));
              const QDate day = requiredDay(dateText, QStringLiteral("date"));
              const QTimeZone zone = clubZone(state.store, clubId);
              for (const QJsonObject &item : state.store.list(bookingsPath(clubId))) {
                // A cancelled date doesn't match, so skipping the same day twice ends in the 404
                // below instead of listing it twice in skipped_dates.
                if (item.value(QStringLiteral("fixed_slot_id")).toString() != id ||
                    item.value(QStringLiteral("status")).toString() == u"cancelled" ||
                    bookingSpan(item).start.toTimeZone(zone).date() != day)
                  continue;
                state.store.merge(bookingsPath(clubId), item.value(QStringLiteral("id")).toString(),
                                  cancelled(context.userId));
                // The date is appended to those already skipped and the whole list is written
                // back, because the merge is given the full value of the field. Returning here
                // means one request cancels one booking.
                QJsonArray skipped = slot.value(QStringLiteral("skipped_dates")).toArray();
                skipped.append(dateText);
                return StandinResponse::json(
                    200, *state.store.merge(fixedSlotsPath(clubId), id,
                                            {{QStringLiteral("skipped_dates"), skipped}}));
              }
              // Reached only when no booking matched, so nothing has been written.
              throw HttpError(404, QStringLiteral("El turno fijo no tiene fecha el %1")
                                       .arg(day.toString(QStringLiteral("dd/MM/yyyy"))));
            });
}

void addWaitlistRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), clubRoute + QStringLiteral("/waitlist"),
            [&state](RouteContext &context) {
              // Exactly "true" narrows the list to the user making the request; other values, or
              // none, give the whole club's.
              const bool mine = context.request.queryValue(QStringLiteral("mine")) == u"true";
              QList<QJsonObject> entries =
                  state.store.list(clubPath(clubIdOf(context), QStringLiteral("waitlist")));
              // Filters the list in hand; the entries stay in the store. The status must be
              // "waiting" in both cases.
              entries.removeIf([&](const QJsonObject &entry) {
                return entry.value(QStringLiteral("status")).toString() != u"waiting" ||
                       (mine &&
                        entry.value(QStringLiteral("user_id")).toString() != context.userId);
              });
              return listOf(state, entries);
            });
}

} // namespace

// Builds the full record without storing it, for the routes and for the demo data alike. Every key
// is present from the start, null where there is nothing to tell, so that clients find the same
// fields in each booking.
QJsonObject bookingRecord(const StandinState &state, const QString &clubId,
                          const QJsonObject &court, const QDateTime &start, const QDateTime &end,
                          const QString &createdBy, const QJsonObject &fields) {
  // The price is fixed at this moment from the slot's start. With no rule and no court price the
  // total is null, which balanceOf() reports as unknown and collecting refuses.
  const std::optional<qint64> price = slotPriceCents(state.store, clubId, court, start);
  QJsonObject record{{QStringLiteral("club_id"), clubId},
                     {QStringLiteral("court_id"), court.value(QStringLiteral("id"))},
                     {QStringLiteral("starts_at"), isoUtc(start)},
                     {QStringLiteral("ends_at"), isoUtc(end)},
                     {QStringLiteral("status"), QStringLiteral("booked")},
                     {QStringLiteral("created_by_user_id"), createdBy},
                     {QStringLiteral("cancelled_by_user_id"), QJsonValue()},
                     {QStringLiteral("cancelled_at"), QJsonValue()},
                     {QStringLiteral("participant_user_ids"), QJsonArray{}},
                     {QStringLiteral("participant_display_names"), QJsonArray{}},
                     {QStringLiteral("external_customer_name"), QJsonValue()},
                     {QStringLiteral("external_customer_phone"), QJsonValue()},
                     {QStringLiteral("external_notes"), QJsonValue()},
                     {QStringLiteral("is_fixed_slot"), false},
                     {QStringLiteral("is_recurring"), false},
                     {QStringLiteral("fixed_slot_id"), QJsonValue()},
                     {QStringLiteral("tournament_id"), QJsonValue()},
                     {QStringLiteral("deposit_amount_cents"), QJsonValue()},
                     {QStringLiteral("deposit_status"), QJsonValue()},
                     {QStringLiteral("deposit_payment_method"), QJsonValue()},
                     {QStringLiteral("deposit_payment_id"), QJsonValue()},
                     {QStringLiteral("deposit_proof_url"), QJsonValue()},
                     {QStringLiteral("deposit_currency"), QStringLiteral("ARS")},
                     {QStringLiteral("total_cents"), price ? QJsonValue(*price) : QJsonValue()},
                     {QStringLiteral("paid_cents"), 0},
                     {QStringLiteral("currency"), QStringLiteral("ARS")}};
  // The caller's fields are applied last and win over the defaults, even over status, times or
  // court, so they should hold only what is meant to differ.
  for (auto it = fields.begin(); it != fields.end(); ++it)
    record.insert(it.key(), it.value());
  return record;
}

// The handlers keep a reference to `state`, which must therefore outlive the route table.
void addBookingRoutes(ServiceRouteTable &routes, StandinState &state) {
  addSlotRoutes(routes, state);
  addCreateRoutes(routes, state);
  addBookingActions(routes, state);
  addFixedSlotRoutes(routes, state);
  addWaitlistRoutes(routes, state);
}
