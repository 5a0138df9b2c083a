/*
 * Checks how the repositories turn calls into HTTP requests and answers into values, against a
 * fake service on a local port. The largest table pairs an operation with the method, path, query
 * and body it must send and the answer it gets, and one shared runner plays each row. The other
 * tests cover what is read from good, long, empty, wrong and refused answers. Sample times are
 * chosen so that the local and the UTC date can differ, and the expected values hold only with the
 * process in the Buenos Aires time zone.
 */
#include "booking_samples.h"
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"
#include "repositories/bookings_repository.h"
#include "repositories/closures_repository.h"
#include "repositories/courts_repository.h"
#include "repositories/notifications_repository.h"
#include "repositories/payments_repository.h"
#include "repositories/players_repository.h"
#include "repositories/pricing_repository.h"
#include "repositories/schedule_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QTimeZone>

#include <functional>
#include <memory>

// The club's courts with their hours, prices and closures; bookings and the waitlist; players;
// payments and notifications. The tests run in Buenos Aires, three hours behind UTC.

namespace {

// Gathers the repositories so that a table row can reach any of them through one argument. It is
// filled by position, so the order of the members must match the list in repositories().
struct Repositories {
  CourtsRepository courts;
  ScheduleRepository schedule;
  PricingRepository pricing;
  ClosuresRepository closures;
  BookingsRepository bookings;
  PlayersRepository players;
  PaymentsRepository payments;
  NotificationsRepository notifications;
};

using Call = RepositoryCall<Repositories>;
// Wraps a generic lambda in the one type that a table column can hold, although the operations
// return different results.
template <class F> Call call(F run) {
  return operation<Repositories>(run);
}

// The space and the slash are there to test escaping: they must become %20 and %2F, since a bare
// slash would split the id into two path segments.
const QString club = QStringLiteral("c 1/x");
// The expected start of club paths, written out by hand and not built with the code under test.
const QString base = QStringLiteral("/clubs/c%201%2Fx");

// 18:30 on 1 March in Buenos Aires, and 22:00 of the same evening (01:00 UTC on 2 March).
const QDateTime evening(QDate(2025, 3, 1), QTime(18, 30), Qt::LocalTime);
// Given in UTC, where it is already 2 March, while the club's clock still says 1 March. Taking the
// date without converting first gives the wrong day.
const QDateTime lateEvening(QDate(2025, 3, 2), QTime(1, 0), Qt::UTC);
// Names its zone outright. Midnight three hours behind UTC is 03:00Z of the same date, as the
// expected queries show.
const QDateTime localMidnight(QDate(2025, 3, 1), QTime(0, 0),
                              QTimeZone("America/Argentina/Buenos_Aires"));

const QJsonObject court{
    {"id", "k1"}, {"club_id", "c"}, {"name", "Cancha 1"}, {"created_at", "2025-01-01T10:00:00"}};
const QJsonObject rule{{"id", "r1"},
                       {"club_id", "c"},
                       {"day_of_week", 4},
                       {"start_minute", 1080},
                       {"end_minute", 1380},
                       {"price_cents", 2400000},
                       {"created_at", "2025-01-01T10:00:00"}};
const QJsonObject closure{{"id", "x1"},
                          {"club_id", "c"},
                          {"starts_at", "2025-03-01T18:00:00"},
                          {"ends_at", "2025-03-01T23:00:00"},
                          {"created_at", "2025-02-01T10:00:00"}};
// Replaces the sample's empty participant list: inserting a key that is already present overwrites
// it.
const QJsonObject booking = sampleBooking({{"participant_user_ids", QJsonArray{"u1"}}});
const QJsonObject note{
    {"id", "n1"}, {"club_id", "c"}, {"user_id", "u1"}, {"created_at", "2025-03-01T10:00:00"}};
// Has no "paid_at"; wrongAnswersFail_data() adds an unreadable one to a copy.
const QJsonObject payment{{"id", "p1"},
                          {"club_id", "c"},
                          {"amount_cents", 1500000},
                          {"status", "pending"},
                          {"created_at", "2025-03-01T10:00:00"}};
// An empty JSON object. As a request body it means "{}" is sent, which is different from sending
// no body.
const QJsonObject none;

// A QJsonDocument holds an array or an object. Anything that is not an array is taken as an
// object, so a plain number or string would silently become "{}".
QByteArray json(const QJsonValue &value) {
  return value.isArray() ? QJsonDocument(value.toArray()).toJson()
                         : QJsonDocument(value.toObject()).toJson();
}

using Query = QueryItems;

} // namespace

// Needed for the table columns of type Call; it must come after the alias and outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Call)

class TestBookingCalls : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Builds a new set on one client, aimed at the service of the current test. Since init()
  // replaces that service, a set must not be kept from one test to the next.
  Repositories repositories() const {
    const auto client = buildHttpClient(fake_->baseUrl(), QStringLiteral("tok"));
    return {CourtsRepository(client),   ScheduleRepository(client),     PricingRepository(client),
            ClosuresRepository(client), BookingsRepository(client),     PlayersRepository(client),
            PaymentsRepository(client), NotificationsRepository(client)};
  }

private slots:
  // Runs for each table row too, so a row starts with no recorded requests and no leftover
  // answers.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // After its name, a row gives the call, the method, the path, the query, the expected body and
  // the answer, in that order.
  void sendsOneRequestPerOperation_data() {
    addPathQueryColumns<Repositories>();
    // Null stands for a request without a body, as opposed to the empty object in `none`.
    const QJsonValue noBody(QJsonValue::Null);
    const QJsonArray empty;

    QTest::newRow("listCourts") << call([](auto &r) { return r.courts.listCourts(club); }) << "GET"
                                << base + "/courts" << Query{} << noBody << json(empty);
    // 01:00 UTC on 2 March is 22:00 on 1 March for the club, so slots are asked for the 1st.
    QTest::newRow("getAvailableSlots by the local date")
        << call([](auto &r) {
             return r.courts.getAvailableSlots(club, "k 1", lateEvening.toLocalTime().date());
           })
        << "GET" << base + "/courts/k%201/available-slots" << Query{{"date", "2025-03-01"}}
        << noBody << json(QJsonObject{{"court_id", "k 1"}, {"date", "2025-03-01"}});
    // Only the name is set. The other values come from the defaults of the input, and a missing
    // price is sent as null and not left out.
    QTest::newRow("createCourt without a price")
        << call([](auto &r) { return r.courts.createCourt(club, {.name = "Cancha 5"}); }) << "POST"
        << base + "/courts" << Query{}
        << QJsonValue(QJsonObject{{"name", "Cancha 5"},
                                  {"is_covered", false},
                                  {"has_synthetic_grass", true},
                                  {"has_blindex", true},
                                  {"surface_type", "synthetic_grass"},
                                  {"price_per_slot_cents", QJsonValue::Null},
                                  {"is_active", true},
                                  {"first_slot_time", "08:00"},
                                  {"slot_duration_minutes", 90},
                                  {"last_slot_end_time", "23:00"}})
        << json(court);
    // All ten values differ from the defaults in the row above, so a member that is dropped or
    // fixed to its default shows up. The last slot ends after midnight and is sent as written.
    QTest::newRow("updateCourt") << call([](auto &r) {
      return r.courts.updateCourt(club, "k1",
                                  {.name = "Central",
                                   .isCovered = true,
                                   .hasSyntheticGrass = false,
                                   .hasBlindex = false,
                                   .surfaceType = "concrete",
                                   .pricePerSlotCents = 1800000,
                                   .isActive = false,
                                   .firstSlotTime = "07:30",
                                   .slotDurationMinutes = 60,
                                   .lastSlotEndTime = "00:30"});
    }) << "PUT" << base + "/courts/k1"
                                 << Query{}
                                 << QJsonValue(QJsonObject{{"name", "Central"},
                                                           {"is_covered", true},
                                                           {"has_synthetic_grass", false},
                                                           {"has_blindex", false},
                                                           {"surface_type", "concrete"},
                                                           {"price_per_slot_cents", 1800000},
                                                           {"is_active", false},
                                                           {"first_slot_time", "07:30"},
                                                           {"slot_duration_minutes", 60},
                                                           {"last_slot_end_time", "00:30"}})
                                 << json(court);
    // The answer is not JSON on purpose: deleting has no result to read, so its body must not
    // matter.
    QTest::newRow("deleteCourt") << call([](auto &r) { return r.courts.deleteCourt(club, "k/1"); })
                                 << "DELETE" << base + "/courts/k%2F1" << Query{} << noBody
                                 << QByteArray("not json");
    QTest::newRow("getSchedule") << call([](auto &r) { return r.schedule.getSchedule(club); })
                                 << "GET" << base + "/schedule" << Query{} << noBody << json(empty);
    // The id "s1" does not appear in the expected body. A day counts as open unless it says
    // otherwise, and a closed one still sends its hours.
    QTest::newRow("updateSchedule with a closed day")
        << call([](auto &r) {
             return r.schedule.updateSchedule(
                 club,
                 {{.id = "s1", .dayOfWeek = 0, .openTime = "08:00", .closeTime = "23:00"},
                  {.dayOfWeek = 6, .openTime = "09:00", .closeTime = "13:00", .isOpen = false}});
           })
        << "PUT" << base + "/schedule" << Query{}
        << QJsonValue(QJsonObject{{"schedules", QJsonArray{QJsonObject{{"day_of_week", 0},
                                                                       {"open_time", "08:00"},
                                                                       {"close_time", "23:00"},
                                                                       {"is_open", true}},
                                                           QJsonObject{{"day_of_week", 6},
                                                                       {"open_time", "09:00"},
                                                                       {"close_time", "13:00"},
                                                                       {"is_open", false}}}}})
        << json(empty);
    QTest::newRow("listRules") << call([](auto &r) { return r.pricing.listRules(club); }) << "GET"
                               << base + "/pricing-rules" << Query{} << noBody << json(empty);
    // Leaving out the court means every court, which is sent as an explicit null. The currency is
    // filled in by default.
    QTest::newRow("createRule for every court") << call([](auto &r) {
      return r.pricing.createRule(
          club, {.dayOfWeek = 4, .startMinute = 1080, .endMinute = 1380, .priceCents = 2400000});
    }) << "POST" << base + "/pricing-rules" << Query{}
                                                << QJsonValue(
                                                       QJsonObject{{"court_id", QJsonValue::Null},
                                                                   {"day_of_week", 4},
                                                                   {"start_minute", 1080},
                                                                   {"end_minute", 1380},
                                                                   {"price_cents", 2400000},
                                                                   {"currency", "ARS"}})
                                                << json(rule);
    // Unset day and minutes are sent as zeros, not omitted.
    QTest::newRow("createRule for one court") << call([](auto &r) {
      return r.pricing.createRule(club, {.courtId = QString("k1"), .priceCents = 100});
    }) << "POST" << base + "/pricing-rules" << Query{}
                                              << QJsonValue(QJsonObject{{"court_id", "k1"},
                                                                        {"day_of_week", 0},
                                                                        {"start_minute", 0},
                                                                        {"end_minute", 0},
                                                                        {"price_cents", 100},
                                                                        {"currency", "ARS"}})
                                              << json(rule);
    QTest::newRow("deleteRule") << call([](auto &r) { return r.pricing.deleteRule(club, "r1"); })
                                << "DELETE" << base + "/pricing-rules/r1" << Query{} << noBody
                                << QByteArray();
    QTest::newRow("listClosures") << call([](auto &r) { return r.closures.listClosures(club); })
                                  << "GET" << base + "/closures" << Query{} << noBody
                                  << json(empty);
    // The club's wall-clock time, without a zone: 18:30 local is not sent as 21:30Z.
    QTest::newRow("createClosure for the whole club")
        << call([](auto &r) {
             // 18:30:00 plus 4 h and 59 s is 22:30:59, which shows that seconds survive. Neither
             // time ends in Z.
             return r.closures.createClosure(
                 club, {.startsAt = evening, .endsAt = evening.addSecs(4 * 3600 + 59)});
           })
        << "POST" << base + "/closures" << Query{}
        << QJsonValue(QJsonObject{{"court_id", QJsonValue::Null},
                                  {"starts_at", "2025-03-01T18:30:00.000"},
                                  {"ends_at", "2025-03-01T22:30:59.000"},
                                  {"reason", QJsonValue::Null}})
        << json(closure);
    QTest::newRow("createClosure of a court from a UTC time")
        << call([](auto &r) {
             // A UTC time is converted before it is written: 01:00Z becomes 22:00 of the day
             // before, and an hour later becomes 23:00.
             return r.closures.createClosure(club, {.courtId = QString("k1"),
                                                    .startsAt = lateEvening,
                                                    .endsAt = lateEvening.addSecs(3600),
                                                    .reason = QString("Mantenimiento")});
           })
        << "POST" << base + "/closures" << Query{}
        << QJsonValue(QJsonObject{{"court_id", "k1"},
                                  {"starts_at", "2025-03-01T22:00:00.000"},
                                  {"ends_at", "2025-03-01T23:00:00.000"},
                                  {"reason", "Mantenimiento"}})
        << json(closure);
    QTest::newRow("deleteClosure")
        << call([](auto &r) { return r.closures.deleteClosure(club, "x 1"); }) << "DELETE"
        << base + "/closures/x%201" << Query{} << noBody << QByteArray();

    // Unset bounds leave the query empty; they are not sent as empty parameters.
    QTest::newRow("listBookings without bounds")
        << call([](auto &r) { return r.bookings.listBookings(club); }) << "GET"
        << base + "/bookings" << Query{} << noBody << json(empty);
    QTest::newRow("listBookings from a day") << call([](auto &r) {
      return r.bookings.listBookings(club, {.fromDate = QString("2025-03-01")});
    }) << "GET" << base + "/bookings" << Query{{"from_date", "2025-03-01"}}
                                             << noBody << json(empty);
    QTest::newRow("listBookings between two times")
        << call([](auto &r) {
             // The bounds are text and pass through unchanged. This pair spans the whole of 1
             // March on the club's clock, from 03:00Z to just before 03:00Z of the next day.
             return r.bookings.listBookings(club, {.fromDate = QString("2025-03-01T03:00:00.000Z"),
                                                   .toDate = QString("2025-03-02T02:59:59.999Z")});
           })
        << "GET" << base + "/bookings"
        << Query{{"from_date", "2025-03-01T03:00:00.000Z"}, {"to_date", "2025-03-02T02:59:59.999Z"}}
        << noBody << json(empty);
    QTest::newRow("createBooking")
        << call([](auto &r) {
             // Bookings are sent as UTC instants, unlike closures: 18:30 local is 21:30Z, and 5400
             // seconds, or 90 minutes, later is 23:00Z.
             return r.bookings.createBooking(club, {.courtId = "k1",
                                                    .startsAt = evening,
                                                    .endsAt = evening.addSecs(5400),
                                                    .participantUserIds = {"u1", "u2"}});
           })
        << "POST" << base + "/bookings" << Query{}
        << QJsonValue(QJsonObject{{"court_id", "k1"},
                                  {"starts_at", "2025-03-01T21:30:00.000Z"},
                                  {"ends_at", "2025-03-01T23:00:00.000Z"},
                                  {"participant_user_ids", QJsonArray{"u1", "u2"}}})
        << json(QJsonObject{{"booking", booking}});
    // The expected body that the three manual booking rows build on. A missing phone or note is
    // null, and without recurrence none of its members is sent.
    const QJsonObject manual{{"court_id", "k1"},
                             {"starts_at", "2025-03-01T21:30:00.000Z"},
                             {"ends_at", "2025-03-01T23:00:00.000Z"},
                             {"external_customer_name", "Juan Pérez"},
                             {"external_customer_phone", QJsonValue::Null},
                             {"external_notes", QJsonValue::Null}};
    QTest::newRow("createManualBooking once, without a phone") << call([](auto &r) {
      return r.bookings.createManualBooking(club, {.courtId = "k1",
                                                   .startsAt = evening,
                                                   .endsAt = evening.addSecs(5400),
                                                   .customerName = QString("Juan Pérez")});
    }) << "POST" << base + "/bookings/manual" << Query{} << QJsonValue(manual)
                                                               << json(booking);
    // A copy, so the inserts below do not change `manual`. With recurrence on, all three intervals
    // are sent, whichever type is in use.
    QJsonObject weekly = manual;
    weekly.insert("recurrence_enabled", true);
    weekly.insert("recurrence_type", "weekly");
    weekly.insert("interval_weeks", 1);
    weekly.insert("interval_days", 1);
    weekly.insert("interval_months", 1);
    weekly.insert("end_mode", "indefinite");
    // Only the switch is set: "weekly" and "indefinite" are the defaults, and no "max_occurrences"
    // is sent for a series without an end.
    QTest::newRow("createManualBooking every week") << call([](auto &r) {
      return r.bookings.createManualBooking(club, {.courtId = "k1",
                                                   .startsAt = evening,
                                                   .endsAt = evening.addSecs(5400),
                                                   .customerName = QString("Juan Pérez"),
                                                   .recurrenceEnabled = true});
    }) << "POST" << base + "/bookings/manual" << Query{}
                                                    << QJsonValue(weekly) << json(booking);
    // Starts from the weekly body, so the inserts replace the type, the end mode, the phone and
    // the notes, and add the number of occurrences.
    QJsonObject daily = weekly;
    daily.insert("recurrence_type", "daily");
    daily.insert("end_mode", "max_occurrences");
    daily.insert("max_occurrences", 8);
    daily.insert("external_customer_phone", "+54 9 11 5555-0101");
    daily.insert("external_notes", "Trae pelotas");
    QTest::newRow("createManualBooking daily, eight times") << call([](auto &r) {
      return r.bookings.createManualBooking(club, {.courtId = "k1",
                                                   .startsAt = evening,
                                                   .endsAt = evening.addSecs(5400),
                                                   .customerName = QString("Juan Pérez"),
                                                   .customerPhone = QString("+54 9 11 5555-0101"),
                                                   .notes = QString("Trae pelotas"),
                                                   .recurrenceEnabled = true,
                                                   .recurrenceType = "daily",
                                                   .endMode = "max_occurrences",
                                                   .maxOccurrences = 8});
    }) << "POST" << base + "/bookings/manual" << Query{} << QJsonValue(daily)
                                                            << json(booking);
    QTest::newRow("rescheduleBooking")
        << call([](auto &r) {
             // The new times go out in UTC like those of a new booking: 19:30 local, one hour
             // after the start, is 22:30Z.
             return r.bookings.rescheduleBooking(club, "b 1", evening, evening.addSecs(3600));
           })
        << "PATCH" << base + "/bookings/b%201/reschedule" << Query{}
        << QJsonValue(QJsonObject{{"starts_at", "2025-03-01T21:30:00.000Z"},
                                  {"ends_at", "2025-03-01T22:30:00.000Z"}})
        << json(booking);
    // Sends an empty object and not an empty request. The plain "ok" that comes back is not JSON
    // and must not be read as such.
    QTest::newRow("cancelBooking")
        << call([](auto &r) { return r.bookings.cancelBooking(club, "b1"); }) << "POST"
        << base + "/bookings/b1/cancel" << Query{} << QJsonValue(none) << QByteArray("ok");
    QTest::newRow("getBookingBalance")
        << call([](auto &r) { return r.bookings.getBookingBalance(club, "b1"); }) << "GET"
        << base + "/bookings/b1/balance" << Query{} << noBody << json(none);
    QTest::newRow("collectBookingBalance")
        << call([](auto &r) { return r.bookings.collectBookingBalance(club, "b1", "transfer"); })
        << "POST" << base + "/bookings/b1/collect-balance" << Query{}
        << QJsonValue(QJsonObject{{"payment_method", "transfer"}}) << QByteArray();
    // The path has no club in it. It is the same one that confirmPayment() of the payments
    // repository uses further down.
    QTest::newRow("confirmManualPayment")
        << call([](auto &r) { return r.bookings.confirmManualPayment("p/1"); }) << "POST"
        << "/payments/p%2F1/confirm" << Query{} << QJsonValue(none) << json(payment);
    // This one posts no body at all, where cancelBooking() posts an empty object.
    QTest::newRow("cancelFixedSlot")
        << call([](auto &r) { return r.bookings.cancelFixedSlot(club, "f1"); }) << "POST"
        << base + "/fixed-slots/f1/cancel" << Query{} << noBody << QByteArray();
    // A fixed slot at 22:00 in Buenos Aires starts at 01:00 UTC of the next day.
    QTest::newRow("cancelFixedSlotOccurrence late in the evening")
        << call([](auto &r) {
             // The body names the occurrence by its date alone, so a date taken in UTC would
             // cancel the wrong day.
             return r.bookings.cancelFixedSlotOccurrence(club, "f1", lateEvening);
           })
        << "POST" << base + "/fixed-slots/f1/cancel-occurrence" << Query{}
        << QJsonValue(QJsonObject{{"date", "2025-03-01"}}) << QByteArray();
    QTest::newRow("cancelFixedSlotOccurrence in the morning")
        << call([](auto &r) {
             // The counterpart: 11:00Z is 08:00 local, and both fall on 2 March. Together with the
             // row above it rules out simply taking off a day.
             return r.bookings.cancelFixedSlotOccurrence(
                 club, "f1", QDateTime(QDate(2025, 3, 2), QTime(11, 0), Qt::UTC));
           })
        << "POST" << base + "/fixed-slots/f1/cancel-occurrence" << Query{}
        << QJsonValue(QJsonObject{{"date", "2025-03-02"}}) << QByteArray();
    // The text is neither trimmed nor altered. The plus must reach the service as a plus, although
    // a bare one in a query is often read as a space.
    QTest::newRow("searchPlayers as typed")
        << call([](auto &r) { return r.bookings.searchPlayers(club, " ana+b "); }) << "GET"
        << base + "/players/search" << Query{{"q", " ana+b "}} << noBody << json(empty);
    // "mine" is sent even when false. The missing body is accepted as an empty list here.
    QTest::newRow("listWaitlist, answered without a body")
        << call([](auto &r) { return r.bookings.listWaitlist(club); }) << "GET"
        << base + "/waitlist" << Query{{"mine", "false"}} << noBody << QByteArray();

    // The page size and the offset are always spelled out; an empty search adds no "q".
    QTest::newRow("listPlayers without a search")
        << call([](auto &r) { return r.players.listPlayers({}); }) << "GET"
        << "/players" << Query{{"limit", "50"}, {"offset", "0"}} << noBody << json(empty);
    // A city that is set but empty is treated like none, so no blank filter is sent.
    QTest::newRow("listPlayers with an empty city")
        << call([](auto &r) { return r.players.listPlayers({.city = QString()}); }) << "GET"
        << "/players" << Query{{"limit", "50"}, {"offset", "0"}} << noBody << QByteArray();
    QTest::newRow("listPlayers searching in a city")
        << call([](auto &r) {
             // The limit keeps its default of 50 while the offset asks for the second page. The
             // accents test the encoding of the query.
             return r.players.listPlayers(
                 {.search = "Gómez", .city = QString("Córdoba"), .offset = 50});
           })
        << "GET"
        << "/players"
        << Query{{"limit", "50"}, {"offset", "50"}, {"q", "Gómez"}, {"city", "Córdoba"}} << noBody
        << json(empty);
    QTest::newRow("getPlayerDetail")
        << call([](auto &r) { return r.players.getPlayerDetail(club, "u 1"); }) << "GET"
        << base + "/players/u%201/detail" << Query{} << noBody
        << json(QJsonObject{{"user_id", "u 1"}});
    QTest::newRow("setClubCategory")
        << call([](auto &r) { return r.players.setClubCategory(club, "u1", 5); }) << "POST"
        << base + "/players/u1/club-category" << Query{}
        << QJsonValue(QJsonObject{{"category_level", 5}}) << json(none);
    QTest::newRow("addPlayerNote")
        << call([](auto &r) { return r.players.addPlayerNote(club, "u1", "Paga siempre"); })
        << "POST" << base + "/players/u1/notes" << Query{}
        << QJsonValue(QJsonObject{{"content", "Paga siempre"}}) << json(note);
    // Three ids go into the path and each is escaped on its own, here the slash of the note's id.
    QTest::newRow("deletePlayerNote")
        << call([](auto &r) { return r.players.deletePlayerNote(club, "u1", "n/1"); }) << "DELETE"
        << base + "/players/u1/notes/n%2F1" << Query{} << noBody << QByteArray();
    QTest::newRow("getLeaderboard from local midnights")
        << call([](auto &r) {
             // Local midnights become 03:00Z. Seven days later it is still 03:00Z, as no clock
             // change falls in between. The limit of 10 is the default.
             return r.players.getLeaderboard(club, localMidnight, localMidnight.addDays(7));
           })
        << "GET" << base + "/players/leaderboard"
        << Query{{"from", "2025-03-01T03:00:00.000Z"},
                 {"to", "2025-03-08T03:00:00.000Z"},
                 {"limit", "10"}}
        << noBody << json(none);
    // An empty gender is left out in the same way as an empty city.
    QTest::newRow("getClubRanking unfiltered")
        << call([](auto &r) { return r.players.getClubRanking(club, {.gender = QString()}); })
        << "GET" << base + "/rankings/players" << Query{{"limit", "50"}, {"offset", "0"}} << noBody
        << json(empty);
    QTest::newRow("getClubRanking filtered")
        << call([](auto &r) {
             // The category level travels under the shorter name "category", and only when it is
             // set.
             return r.players.getClubRanking(
                 club, {.categoryLevel = 4, .gender = QString("female"), .offset = 100});
           })
        << "GET" << base + "/rankings/players"
        << Query{{"limit", "50"}, {"offset", "100"}, {"category", "4"}, {"gender", "female"}}
        << noBody << QByteArray();

    // Payments are paged with "skip", where players and rankings use "offset", and the default
    // limit is 200.
    QTest::newRow("listPayments") << call([](auto &r) { return r.payments.listPayments(club); })
                                  << "GET" << base + "/payments"
                                  << Query{{"skip", "0"}, {"limit", "200"}} << noBody
                                  << json(QJsonArray{payment});
    QTest::newRow("confirmPayment")
        << call([](auto &r) { return r.payments.confirmPayment("p 1"); }) << "POST"
        << "/payments/p%201/confirm" << Query{} << QJsonValue(none) << json(payment);
    // With nothing but the id given, the reason is an explicit null and the booking is released.
    QTest::newRow("rejectTransfer")
        << call([](auto &r) { return r.payments.rejectTransfer("p1"); }) << "POST"
        << "/payments/p1/reject-transfer" << Query{}
        << QJsonValue(QJsonObject{{"reason", QJsonValue::Null}, {"release_booking", true}})
        << json(payment);
    // The bound is an instant in UTC, so the club's day starts at 03:00Z.
    QTest::newRow("listTransferActivity since local midnight")
        << call([](auto &r) { return r.payments.listTransferActivity(club, localMidnight); })
        << "GET" << base + "/transfer-activity" << Query{{"paid_since", "2025-03-01T03:00:00.000Z"}}
        << noBody << json(empty);

    // Belongs to the signed-in user and not to a club, so the path has no club id.
    QTest::newRow("listNotifications")
        << call([](auto &r) { return r.notifications.listNotifications(); }) << "GET"
        << "/users/me/notifications" << Query{{"unread_only", "false"}} << noBody << json(empty);
    QTest::newRow("markRead") << call([](auto &r) {
      // The ids go out together in one request, in the order given.
      return r.notifications.markRead({"n1", "n2"});
    }) << "POST"
                              << "/users/me/notifications/read" << Query{}
                              << QJsonValue(QJsonObject{{"ids", QJsonArray{"n1", "n2"}}})
                              << QByteArray("not json");
  }
  // The row's columns are read by the shared runner, so a change of their order or type has to be
  // made there and in the table together.
  void sendsOneRequestPerOperation() { runPathQueryRow(*fake_, repositories()); }

  void markReadWithoutIdsSendsNothing() {
    // With no ids the call must still finish by itself, since runTask() waits for it.
    runTask(repositories().notifications.markRead({}));
    QVERIFY(fake_->requests().isEmpty());
  }

  void answersAreRead() {
    const Repositories r = repositories();
    // A new booking comes wrapped in a "booking" member, which the repository has to unwrap.
    fake_->on("POST", base + "/bookings").reply(200, QJsonObject{{"booking", booking}});
    // Only the court is set: the fake answers whatever the body says, and this test is about
    // reading.
    const BookingOut created = runTask(r.bookings.createBooking(club, {.courtId = "k1"}));
    QCOMPARE(created.id, QStringLiteral("b1"));
    // The sample has no external customer name, so the display name falls back to this general
    // text.
    QCOMPARE(created.displayName(), QStringLiteral("Reserva app"));

    fake_->on("GET", base + "/players/search")
        .reply(200, QJsonArray{QJsonObject{{"user_id", "u1"}, {"display_name", "Ana"}},
                               QJsonObject{{"user_id", "u2"}, {"display_name", "Beto"}}});
    const QList<PlayerSearchResult> found = runTask(r.bookings.searchPlayers(club, "a"));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(1).displayName, QStringLiteral("Beto"));

    fake_->on("GET", base + "/courts/k1/available-slots")
        .reply(200, QJsonObject{{"court_id", "k1"}, {"date", "2025-03-01"}});
    // The answer leaves out the free slots, which reads as an empty list and not as an error.
    QVERIFY(runTask(r.courts.getAvailableSlots(club, "k1", QDate(2025, 3, 1))).freeSlots.isEmpty());
  }

  // A month of a busy club is a long answer, read from its bytes on a worker thread; one bad
  // booking in it fails it as in a short one.
  void longListsAreReadWhole() {
    QJsonArray month;
    for (int i = 0; i < 4000; ++i) {
      // Number and name follow the index, so a booking that is lost, repeated or out of place can
      // be noticed at the ends.
      month.append(
          sampleBooking({{"id", QStringLiteral("b%1").arg(i)},
                         {"participant_user_ids", QJsonArray{"u1", "u2"}},
                         {"external_customer_name", QStringLiteral("Cliente %1").arg(i)}}));
    }
    // Guards the premise of the test: if the samples shrink, this fails instead of quietly
    // checking a short answer.
    QVERIFY(json(month).size() > 512 * 1024);
    fake_->on("GET", base + "/bookings").reply(200, month);
    // The temporary set of repositories lives until the end of the full expression, and runTask()
    // returns within it, so the client outlasts the request.
    const QList<BookingOut> read = runTask(repositories().bookings.listBookings(club));
    QCOMPARE(read.size(), 4000);
    QCOMPARE(read.last().id, QStringLiteral("b3999"));
    QCOMPARE(read.last().externalCustomerName, QStringLiteral("Cliente 3999"));
    // The long way of reading must give the same value as reading the one object directly.
    QCOMPARE(read.first(), BookingOut::fromJson(month.first().toObject()));

    // Has an id and nothing else that a booking needs. After entries 0 to 3999 its index is 4000,
    // which the error has to name.
    month.append(QJsonObject{{"id", "b-bad"}});
    fake_->on("GET", base + "/bookings").reply(200, month);
    try {
      runTask(repositories().bookings.listBookings(club));
      // Reached only if the list was accepted, bad booking included.
      QFAIL("a list with a bad booking was read");
    } catch (const FormatError &error) {
      // The message leads to the fault: the answer, the index in it, then the type that could not
      // be read. What follows the colon is left open.
      QVERIFY2(error.message().startsWith(QStringLiteral(R"(answer: "[4000]" > BookingOut:)")),
               error.what());
    }
  }

  // No body at all is an empty list where the service may answer so, whatever its type.
  void emptyAnswersOfTheListsThatAllowThem_data() {
    // An empty body may come labelled as JSON or as text, and neither label may change the
    // outcome.
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("JSON") << QByteArray("application/json");
    QTest::newRow("text") << QByteArray("text/plain");
  }
  void emptyAnswersOfTheListsThatAllowThem() {
    QFETCH(QByteArray, contentType);
    const Repositories r = repositories();
    // These three lists accept a missing body. The list of bookings does not, as the first row of
    // wrongAnswersFail_data() shows.
    fake_->on("GET", base + "/waitlist").reply(200, QByteArray(), contentType);
    fake_->on("GET", "/players").reply(200, QByteArray(), contentType);
    fake_->on("GET", base + "/rankings/players").reply(200, QByteArray(), contentType);
    QVERIFY(runTask(r.bookings.listWaitlist(club)).isEmpty());
    QVERIFY(runTask(r.players.listPlayers({})).isEmpty());
    QVERIFY(runTask(r.players.getClubRanking(club, {})).isEmpty());
  }

  // All of these come with status 200, so it is the reading of the body that has to fail and not
  // the request.
  void wrongAnswersFail_data() {
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("bookings without a body")
        << call([](auto &r) { return r.bookings.listBookings(club); }) << base + "/bookings"
        << QByteArray();
    // The first booking is good and the second lacks its times and more. The whole call fails; the
    // bad entry is not skipped.
    QTest::newRow("one bad booking in the list")
        << call([](auto &r) { return r.bookings.listBookings(club); }) << base + "/bookings"
        << json(QJsonArray{booking, QJsonObject{{"id", "b2"}}});
    // The booking itself is valid but not wrapped in "booking". A manual booking, in contrast, is
    // answered without the wrapper.
    QTest::newRow("a new booking without its member")
        << call([](auto &r) { return r.bookings.createBooking(club, {}); }) << base + "/bookings"
        << json(booking);
    // Only a missing body passes for an empty waitlist. An empty object is the wrong type and is
    // refused.
    QTest::newRow("a waitlist that is an object")
        << call([](auto &r) { return r.bookings.listWaitlist(club); }) << base + "/waitlist"
        << json(none);
    QTest::newRow("a detail without a body")
        << call([](auto &r) { return r.players.getPlayerDetail(club, "u1"); })
        << base + "/players/u1/detail" << QByteArray();
    // The fault sits two levels down, in a note of the player, and still fails the whole detail.
    QTest::newRow("a note with an unreadable time")
        << call([](auto &r) { return r.players.getPlayerDetail(club, "u1"); })
        << base + "/players/u1/detail"
        << json(QJsonObject{
               {"user_id", "u1"},
               {"club_notes",
                QJsonArray{QJsonObject{
                    {"id", "n"}, {"club_id", "c"}, {"user_id", "u1"}, {"created_at", "ayer"}}}}});
    QTest::newRow("a notification with an unreadable time")
        << call([](auto &r) { return r.notifications.listNotifications(); })
        << "/users/me/notifications"
        << json(QJsonArray{
               QJsonObject{{"id", "n"}, {"user_id", "u"}, {"type", "t"}, {"created_at", "hoy"}}});
    // Called on the spot to change a copy, because `payment` is shared and const. A payment
    // without this member is a normal one, but a value that is present has to be a time.
    QTest::newRow("a payment whose paid_at is not a time")
        << call([](auto &r) { return r.payments.listPayments(club); }) << base + "/payments" << [] {
             QJsonObject p = payment;
             p.insert("paid_at", "pagado");
             return json(QJsonArray{p});
           }();
  }
  void wrongAnswersFail() {
    QFETCH(Call, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    // Answers whichever request comes next, so a row need not name its method; the path is checked
    // afterwards.
    fake_->next().reply(200, answer, "application/json");
    // The exact type matters: a failed request would throw something else, and it would mean that
    // the body was never judged.
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(operation(repositories())));
    // Makes sure that the error came from the request the row meant to send.
    QCOMPARE(fake_->lastRequest().path, path);
  }

  // The panel shows the service's own reason for refusing a booking.
  void refusalsReachTheCallerUnchanged() {
    const QJsonObject detail{{"detail", "La cancha ya está reservada en ese horario"}};
    fake_->on("POST", base + "/bookings/manual").reply(409, detail);
    try {
      // The times are left unset because the service refuses the booking whatever it contains.
      runTask(repositories().bookings.createManualBooking(club, {.courtId = "k1"}));
      QFAIL("the booking went through");
    } catch (const RequestFailure &failure) {
      // A failure may carry no status, for which 0 stands in, so the comparison fails cleanly.
      QCOMPARE(failure.statusCode().value_or(0), 409);
      // The body is kept whole in the failure, so a caller can show the reason in the service's
      // own words.
      QCOMPARE(failure.response()->data.toObject(), detail);
    }
  }
};

// Runs with a QCoreApplication: these tests need an event loop for the network but no windows.
QTEST_GUILESS_MAIN(TestBookingCalls)
#include "test_booking_calls.moc"
