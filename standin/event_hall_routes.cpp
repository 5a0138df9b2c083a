/*
 * Serves a club's event halls and the bookings made on them, and seeds a demo set of both. The two
 * groups of routes work on JSON records in the shared store, with one collection per club for
 * halls and another for bookings. A handler whose path names a record looks it up first, then
 * checks the request and writes last, so a refused request leaves the records as they were. Photo
 * bytes are kept as files in the store while the hall record holds their ids, which is how
 * deletions find them.
 */
#include "event_hall_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "demo_media.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Photos of a hall as its upload answers them, each a picture served by the stand-in.
QJsonArray hallPhotos(StandinState &state, const QStringList &captions) {
  // Ids count from 1 and sort_order from 0, both taken from the array's size before the append:
  // two captions give ids 1 and 2 with orders 0 and 1. The url is the mark from demoMediaLink,
  // because the halls are seeded before the server's address is known.
  QJsonArray photos;
  for (const QString &caption : captions) {
    const QString fileId =
        state.store.addFile(demoPicture(caption, QStringLiteral("#8D6E63"), 960, 640));
    photos.append(QJsonObject{{QStringLiteral("id"), int(photos.size()) + 1},
                              {QStringLiteral("url"), demoMediaLink(fileId)},
                              {QStringLiteral("sort_order"), int(photos.size())},
                              {QStringLiteral("file_id"), fileId}});
  }
  return photos;
}

// The names in braces are the keys handlers later pass to context.param, so renaming one here
// means renaming it there too.
const QString hallsPattern = QStringLiteral("/clubs/{clubId}/event-halls");
const QString bookingsPattern = QStringLiteral("/clubs/{clubId}/event-hall-bookings");

// Routes and seeding both get the collection path from here and from bookingsOf, which keeps them
// on the same records.
QString hallsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("event-halls"));
}
QString bookingsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("event-hall-bookings"));
}
QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}

// Turns a record that is not there into a 404 with the given message. Handlers call it, through
// requireHall or requireBooking, before they merge, since they use the merged record without
// testing that there is one. The object returned is a copy: changing it does not change the store.
QJsonObject requireItem(const StandinState &state, const QString &collection, const QString &id,
                        const QString &missing) {
  const std::optional<QJsonObject> item = state.store.get(collection, id);
  if (!item)
    throw HttpError(404, missing);
  return *item;
}

QJsonObject requireHall(const StandinState &state, const RouteContext &context) {
  return requireItem(state, hallsOf(clubIdOf(context)), context.param(QStringLiteral("hallId")),
                     QStringLiteral("No existe ese salón"));
}

QJsonObject requireBooking(const StandinState &state, const RouteContext &context) {
  return requireItem(state, bookingsOf(clubIdOf(context)),
                     context.param(QStringLiteral("hallBookingId")),
                     QStringLiteral("No existe esa reserva de salón"));
}

// A number that was not sent becomes an explicit null, so the hall record still carries the key.
QJsonValue integerOrNull(const BodyReader &body, const QString &key) {
  const std::optional<qint64> value = body.optionalInteger(key);
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The ten values of a hall, every one required on create and on update alike.
QJsonObject hallFields(const QJsonValue &json) {
  // The hall is built key by key rather than copied from the body, so club_id, photos or schedules
  // sent along with it are dropped. That lets create and update share this function while those
  // three stay under the control of their own routes.
  const BodyReader body(json);
  QJsonObject hall{{QStringLiteral("name"), body.requiredFilledText(QStringLiteral("name"))},
                   {QStringLiteral("description"), body.textOrNull(QStringLiteral("description"))},
                   {QStringLiteral("capacity"), integerOrNull(body, QStringLiteral("capacity"))},
                   {QStringLiteral("amenities"), body.textOrNull(QStringLiteral("amenities"))},
                   {QStringLiteral("is_active"), body.requiredBool(QStringLiteral("is_active"))}};
  // Prices, minutes and hours may be 0 but not negative: a deposit_cents of -1 is refused with a
  // 422 that names the field.
  for (const char *key : {"price_per_hour_cents", "deposit_cents", "min_booking_minutes",
                          "booking_increment_minutes", "cancellation_cutoff_hours"}) {
    const qint64 value = body.requiredInteger(QString::fromLatin1(key));
    if (value < 0)
      throw HttpError(
          422,
          QStringLiteral("El campo \"%1\" no puede ser negativo").arg(QString::fromLatin1(key)));
    hall.insert(QString::fromLatin1(key), value);
  }
  return hall;
}

// Hours run from 00 to 23, so "24:00" is refused and a closing at midnight has to be written
// "00:00".
bool isHourText(const QString &text) {
  return QTime::fromString(text, QStringLiteral("HH:mm")).isValid();
}

// Checks the whole list before the caller stores any of it, so one bad row refuses the entire
// week. Rows are rebuilt from their four known keys, which drops whatever else was sent. An empty
// list passes and gives an empty schedule.
QJsonArray scheduleRows(const QJsonArray &rows) {
  QJsonArray checked;
  for (const QJsonValue &value : rows) {
    const BodyReader row(value);
    const qint64 day = row.requiredInteger(QStringLiteral("day_of_week"));
    const QString open = row.requiredText(QStringLiteral("open_time"));
    const QString close = row.requiredText(QStringLiteral("close_time"));
    // The hours are checked whatever is_open says: a closed day still has to bring two well-formed
    // times. Day 6 is the last one accepted, 7 gets the 422.
    if (day < 0 || day > 6 || !isHourText(open) || !isHourText(close))
      throw HttpError(422, QStringLiteral("Cada día lleva su número (0 a 6) y horas HH:mm"));
    checked.append(
        QJsonObject{{QStringLiteral("day_of_week"), day},
                    {QStringLiteral("open_time"), open},
                    {QStringLiteral("close_time"), close},
                    {QStringLiteral("is_open"), row.requiredBool(QStringLiteral("is_open"))}});
  }
  return checked;
}

// The entry at index n is the one for day_of_week n. seedEventHallDemo counts on that when it
// replaces index 0 to close day 0.
QJsonArray fullWeek() {
  QJsonArray week;
  for (int day = 0; day < 7; ++day)
    week.append(QJsonObject{{QStringLiteral("day_of_week"), day},
                            {QStringLiteral("open_time"), QStringLiteral("09:00")},
                            {QStringLiteral("close_time"), QStringLiteral("23:00")},
                            {QStringLiteral("is_open"), true}});
  return week;
}

// The match is exact: "1", "TRUE" or a parameter left out all count as false, which gives the
// shorter list.
bool isTrue(const RouteContext &context, const QString &key) {
  return context.request.queryValue(key) == QLatin1String("true");
}

// No items still answers 200, with an empty array.
StandinResponse listOf(const QList<QJsonObject> &items) {
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(item);
  return StandinResponse::json(200, list);
}

// A booking without paid_cents reads as 0 paid.
qint64 paidOf(const QJsonObject &booking) {
  return booking.value(QStringLiteral("paid_cents")).toInteger();
}

// Worked out from the booking at the time of asking, so there is no stored balance to keep in
// step. A total of 10000000 with 2500000 paid leaves 7500000; paying more than the total gives 0,
// not a negative balance.
QJsonObject balanceOf(const QJsonObject &booking) {
  const qint64 total = booking.value(QStringLiteral("total_price_cents")).toInteger();
  return {{QStringLiteral("total_cents"), total},
          {QStringLiteral("paid_cents"), paidOf(booking)},
          {QStringLiteral("balance_cents"), qMax<qint64>(0, total - paidOf(booking))},
          {QStringLiteral("currency"), QStringLiteral("ARS")}};
}

// The handlers hold state by reference, so it has to outlive the route table they are added to.
void addHallRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), hallsPattern, [&state](RouteContext &context) {
    QList<QJsonObject> halls = state.store.list(hallsOf(clubIdOf(context)));
    // Inactive halls are left out unless asked for. A record without is_active reads as false and
    // is left out with them.
    if (!isTrue(context, QStringLiteral("include_inactive")))
      halls.removeIf([](const QJsonObject &hall) {
        return !hall.value(QStringLiteral("is_active")).toBool();
      });
    return listOf(halls);
  });
  addAction(routes, QStringLiteral("POST"), hallsPattern, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    // The body is checked before anything is inserted. The club, the empty photo list and a full
    // week of opening hours are added here because hallFields does not take them from the client;
    // the week can be changed afterwards through the schedules route.
    QJsonObject hall = hallFields(context.body);
    hall.insert(QStringLiteral("club_id"), clubId);
    hall.insert(QStringLiteral("photos"), QJsonArray{});
    hall.insert(QStringLiteral("schedules"), fullWeek());
    return StandinResponse::json(
        201, state.store.insert(hallsOf(clubId), hall, clubId + QStringLiteral("-hall")));
  });
  const QString hall = hallsPattern + QStringLiteral("/{hallId}");
  addAction(routes, QStringLiteral("PATCH"), hall, [&state](RouteContext &context) {
    // Has to come before the merge, whose result is dereferenced right away; an unknown hall
    // leaves here as a 404.
    requireHall(state, context);
    // hallFields applies the same checks as on create, so a PATCH that brings just the new name is
    // refused for its missing numbers. Photos and schedules are not part of what it returns and
    // are therefore not sent to the merge.
    return StandinResponse::json(200, *state.store.merge(hallsOf(clubIdOf(context)),
                                                         context.param(QStringLiteral("hallId")),
                                                         hallFields(context.body)));
  });
  addAction(routes, QStringLiteral("DELETE"), hall, [&state](RouteContext &context) {
    // The ids of the photo files are listed in the hall record, so the files go first, while that
    // list is still at hand. Removing the record alone would leave files that no hall points to.
    const QJsonObject found = requireHall(state, context);
    for (const QJsonValue &photo : found.value(QStringLiteral("photos")).toArray())
      state.store.removeFile(photo.toObject().value(QStringLiteral("file_id")).toString());
    state.store.remove(hallsOf(clubIdOf(context)), context.param(QStringLiteral("hallId")));
    return StandinResponse::noContent();
  });
  addAction(routes, QStringLiteral("PUT"), hall + QStringLiteral("/schedules"),
            [&state](RouteContext &context) {
              requireHall(state, context);
              // The rows sent take the place of the whole schedules list; they are not matched by
              // day against the stored one. To change one day, the client sends all the days it
              // wants to keep.
              const QJsonArray rows =
                  scheduleRows(BodyReader(context.body).requiredArray(QStringLiteral("schedules")));
              return StandinResponse::json(
                  200, *state.store.merge(hallsOf(clubIdOf(context)),
                                          context.param(QStringLiteral("hallId")),
                                          {{QStringLiteral("schedules"), rows}}));
            });
  // Photos come as the image's own bytes; their ids are numbers, as the service gives them.
  addAction(
      routes, QStringLiteral("POST"), hall + QStringLiteral("/photos"),
      [&state](RouteContext &context) {
        const QJsonObject found = requireHall(state, context);
        // Checked before addFile, so an empty upload leaves no file behind.
        if (context.request.body.isEmpty())
          throw HttpError(422, QStringLiteral("La imagen llegó vacía"));
        QJsonArray photos = found.value(QStringLiteral("photos")).toArray();
        // One more than the highest id in use, not the number of photos: with ids 1 and 3 left,
        // the next is 4, whereas counting would give 3 again. The first photo of a hall gets 1.
        int next = 1;
        for (const QJsonValue &photo : photos)
          next = qMax(next, photo.toObject().value(QStringLiteral("id")).toInt() + 1);
        // The file is stored first because both the url and file_id need its id. Uploads arrive
        // while the server is running, so the link is written out in full here instead of as a
        // mark.
        const QString fileId = state.store.addFile(context.request.body);
        const QJsonObject photo{
            {QStringLiteral("id"), next},
            {QStringLiteral("url"), state.publicBase + QStringLiteral("/media/") + fileId},
            {QStringLiteral("sort_order"), int(photos.size())},
            {QStringLiteral("file_id"), fileId}};
        photos.append(photo);
        // The array read above is a copy, so it is written back whole with the new photo at its
        // end.
        state.store.merge(hallsOf(clubIdOf(context)), context.param(QStringLiteral("hallId")),
                          {{QStringLiteral("photos"), photos}});
        return StandinResponse::json(201, photo);
      },
      RouteBody::Raw);
  addAction(routes, QStringLiteral("DELETE"), hall + QStringLiteral("/photos/{photoId}"),
            [&state](RouteContext &context) {
              const QJsonObject found = requireHall(state, context);
              // Collects the photos that stay, in their order, and that list then replaces the
              // stored one.
              QJsonArray kept;
              bool removed = false;
              for (const QJsonValue &photo : found.value(QStringLiteral("photos")).toArray()) {
                const QJsonObject item = photo.toObject();
                // The id is a number in the record and text in the path, so it is compared as
                // text: photo 2 matches "2" but not "02".
                if (QString::number(item.value(QStringLiteral("id")).toInt()) ==
                    context.param(QStringLiteral("photoId"))) {
                  state.store.removeFile(item.value(QStringLiteral("file_id")).toString());
                  removed = true;
                } else {
                  kept.append(item);
                }
              }
              // Files are removed on a match, so reaching this error means that neither files nor
              // record were touched.
              if (!removed)
                throw HttpError(404, QStringLiteral("No existe esa foto"));
              state.store.merge(hallsOf(clubIdOf(context)), context.param(QStringLiteral("hallId")),
                                {{QStringLiteral("photos"), kept}});
              return StandinResponse::noContent();
            });
}

void addBookingRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), bookingsPattern, [&state](RouteContext &context) {
    QList<QJsonObject> bookings = state.store.list(bookingsOf(clubIdOf(context)));
    // Cancelled bookings stay in the store and are hidden here unless the caller asks for them.
    if (!isTrue(context, QStringLiteral("include_cancelled")))
      bookings.removeIf([](const QJsonObject &booking) {
        return booking.value(QStringLiteral("status")) == QLatin1String("cancelled");
      });
    return listOf(bookings);
  });
  const QString booking = bookingsPattern + QStringLiteral("/{hallBookingId}");
  addAction(routes, QStringLiteral("GET"), booking + QStringLiteral("/balance"),
            [&state](RouteContext &context) {
              return StandinResponse::json(200, balanceOf(requireBooking(state, context)));
            });
  addAction(routes, QStringLiteral("POST"), booking + QStringLiteral("/cancel"),
            [&state](RouteContext &context) {
              const QJsonObject found = requireBooking(state, context);
              // Cancelling twice is a conflict, not a second success. The cancellation changes the
              // status and leaves paid_cents as it was.
              if (found.value(QStringLiteral("status")) == QLatin1String("cancelled"))
                throw HttpError(409, QStringLiteral("La reserva ya está cancelada"));
              return StandinResponse::json(
                  200,
                  *state.store.merge(bookingsOf(clubIdOf(context)),
                                     context.param(QStringLiteral("hallBookingId")),
                                     {{QStringLiteral("status"), QStringLiteral("cancelled")}}));
            });
  addAction(routes, QStringLiteral("POST"), booking + QStringLiteral("/collect-balance"),
            [&state](RouteContext &context) {
              const QJsonObject found = requireBooking(state, context);
              const QString method =
                  BodyReader(context.body).requiredText(QStringLiteral("payment_method"));
              if (method != u"cash" && method != u"transfer")
                throw HttpError(422, QStringLiteral("El medio de pago es \"cash\" o \"transfer\""));
              // The method is checked before the booking's state, so a cancelled booking with an
              // unknown payment method answers 422, not 409.
              if (found.value(QStringLiteral("status")) == QLatin1String("cancelled"))
                throw HttpError(409, QStringLiteral("La reserva está cancelada"));
              // Covers bookings paid in full as well as overpaid ones, whose balance is held at 0.
              if (balanceOf(found).value(QStringLiteral("balance_cents")).toInteger() <= 0)
                throw HttpError(409, QStringLiteral("La reserva no tiene saldo pendiente"));
              // The rest is collected in one go by raising paid_cents to the total: 2500000 of
              // 10000000 becomes 10000000. The balance is then 0, so a repeated call stops at the
              // check above.
              state.store.merge(
                  bookingsOf(clubIdOf(context)), context.param(QStringLiteral("hallBookingId")),
                  {{QStringLiteral("paid_cents"), found.value(QStringLiteral("total_price_cents"))},
                   {QStringLiteral("balance_payment_method"), method}});
              return StandinResponse::json(200, QJsonObject{{QStringLiteral("ok"), true}});
            });
}

// Dates count from today, so a demo has upcoming and past bookings whenever it is seeded; a
// negative inDays lies in the past. The hall id is fixed to the first hall, so hallName should be
// that hall's name.
QJsonObject demoBooking(const QString &clubId, int number, const QString &hallName,
                        const QString &userId, const QString &userName, int inDays, int hours,
                        const QString &status, qint64 total, qint64 paid) {
  // Starts at 20:00 local time and is stored in UTC. Four hours end at 00:00 of the next day,
  // which addSecs carries over to the new date.
  const QDateTime start(QDate::currentDate().addDays(inDays), QTime(20, 0));
  return {{QStringLiteral("id"), QStringLiteral("%1-hall-booking-%2").arg(clubId).arg(number)},
          {QStringLiteral("club_id"), clubId},
          {QStringLiteral("hall_id"), clubId + QStringLiteral("-hall-1")},
          {QStringLiteral("hall_name"), hallName},
          {QStringLiteral("user_id"), userId},
          {QStringLiteral("user_name"), userName},
          {QStringLiteral("starts_at"), isoUtc(start)},
          {QStringLiteral("ends_at"), isoUtc(start.addSecs(hours * 3600))},
          {QStringLiteral("status"), status},
          {QStringLiteral("total_price_cents"), total},
          {QStringLiteral("deposit_cents"), total / 4},
          {QStringLiteral("paid_cents"), paid},
          {QStringLiteral("payment_status"),
           paid > 0 ? QStringLiteral("paid") : QStringLiteral("pending")},
          {QStringLiteral("notes"), QStringLiteral("Cumpleaños, traemos la torta")},
          {QStringLiteral("guest_count"), 30},
          {QStringLiteral("currency"), QStringLiteral("ARS")}};
}

} // namespace

// Both groups work on the same store, and the order in which they are added does not matter to
// either.
void addEventHallRoutes(ServiceRouteTable &routes, StandinState &state) {
  addHallRoutes(routes, state);
  addBookingRoutes(routes, state);
}

// Writes straight to the store, past the checks in hallFields and scheduleRows, so the values here
// have to be valid by themselves. The hall ids are given explicitly because demoBooking refers to
// "-hall-1".
void seedEventHallDemo(StandinState &state, const QString &clubId) {
  QJsonArray week = fullWeek();
  week.replace(0, QJsonObject{{QStringLiteral("day_of_week"), 0},
                              {QStringLiteral("open_time"), QStringLiteral("09:00")},
                              {QStringLiteral("close_time"), QStringLiteral("23:00")},
                              {QStringLiteral("is_open"), false}});
  state.store.insert(
      hallsOf(clubId),
      {{QStringLiteral("id"), clubId + QStringLiteral("-hall-1")},
       {QStringLiteral("club_id"), clubId},
       {QStringLiteral("name"), QStringLiteral("Quincho")},
       {QStringLiteral("description"), QStringLiteral("Quincho con parrilla junto a las canchas")},
       {QStringLiteral("capacity"), 40},
       {QStringLiteral("price_per_hour_cents"), 2500000},
       {QStringLiteral("deposit_cents"), 3000000},
       {QStringLiteral("min_booking_minutes"), 180},
       {QStringLiteral("booking_increment_minutes"), 60},
       {QStringLiteral("cancellation_cutoff_hours"), 48},
       {QStringLiteral("amenities"), QStringLiteral("Parrilla, heladera, mesas y sillas")},
       {QStringLiteral("is_active"), true},
       {QStringLiteral("photos"), hallPhotos(state, {"Quincho", "Parrilla"})},
       {QStringLiteral("schedules"), week}});
  // Inactive, so it appears in the list when include_inactive=true is sent. Its null description
  // and capacity show how a hall looks with those left blank.
  state.store.insert(hallsOf(clubId), {{QStringLiteral("id"), clubId + QStringLiteral("-hall-2")},
                                       {QStringLiteral("club_id"), clubId},
                                       {QStringLiteral("name"), QStringLiteral("Salón de eventos")},
                                       {QStringLiteral("description"), QJsonValue::Null},
                                       {QStringLiteral("capacity"), QJsonValue::Null},
                                       {QStringLiteral("price_per_hour_cents"), 4000000},
                                       {QStringLiteral("is_active"), false},
                                       {QStringLiteral("photos"), QJsonArray{}},
                                       {QStringLiteral("schedules"), fullWeek()}});
  // Four hours at 2500000 make 10000000; a quarter is paid, so collect-balance has 7500000 left to
  // take.
  state.store.insert(bookingsOf(clubId),
                     demoBooking(clubId, 1, QStringLiteral("Quincho"), QStringLiteral("player-2"),
                                 QStringLiteral("Martín Ruiz"), 5, 4, QStringLiteral("booked"),
                                 10000000, 2500000));
  // Paid in full, so its balance is 0 and collect-balance answers 409.
  state.store.insert(bookingsOf(clubId),
                     demoBooking(clubId, 2, QStringLiteral("Quincho"), QStringLiteral("player-5"),
                                 QStringLiteral("Camila Torres"), 12, 3, QStringLiteral("booked"),
                                 7500000, 7500000));
  // Cancelled with nothing paid: listed when include_cancelled=true is sent, and refused by both
  // cancel and collect-balance.
  state.store.insert(bookingsOf(clubId),
                     demoBooking(clubId, 3, QStringLiteral("Quincho"), QStringLiteral("player-4"),
                                 QStringLiteral("Juan Pérez"), 2, 3, QStringLiteral("cancelled"),
                                 7500000, 0));
  // An event already held whose balance is still owed, for the past bookings.
  state.store.insert(bookingsOf(clubId),
                     demoBooking(clubId, 4, QStringLiteral("Quincho"), QStringLiteral("player-3"),
                                 QStringLiteral("Sofía Álvarez"), -3, 4, QStringLiteral("booked"),
                                 8000000, 2000000));
}
