/*
 * Checks how event hall answers are read from JSON and which request each repository operation
 * sends. The reading tests hand small literals, or two shared fixtures that carry few keys, to
 * fromJson, so they pin down the defaults as well as the parsing. The request tests go through an
 * HTTP client to a fake service: a table gives the call, the expected method, target and body, and
 * the answer to play back, and one runner takes it row by row. The fake service exists only
 * between init and cleanup, so a repository has to be built between those two.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/event_halls_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

using Call = RepositoryCall<EventHallsRepository>;

namespace {

// Defined first because the fixtures below copy it while they are initialised, and objects in one
// file are initialised in the order they are written.
const QString clubId = QStringLiteral("c1");
const QString club = QStringLiteral("/clubs/c1");

// Optional keys are left out on purpose: bareHall relies on their absence to see the defaults, so
// a key added here changes what that test proves.
const QJsonObject hallAnswer{
    {"id", "h1"}, {"club_id", clubId}, {"name", "Quincho"}, {"created_at", "2025-03-01T10:00:00Z"}};
const QJsonObject bookingAnswer{{"id", "e1"},
                                {"hall_id", "h1"},
                                {"club_id", clubId},
                                {"starts_at", "2025-03-01T20:00:00"},
                                {"ends_at", "2025-03-01T21:30:59"},
                                {"created_at", "2025-02-20T10:00:00"}};

const char imageBytes[] = "\x89PNG\r\n\x1a\n\0\xff";
// The length is given explicitly because the data holds a zero byte, where a plain C string would
// end. The minus one drops the terminator the compiler appends to the literal: sizeof is 11, the
// image is 10 bytes.
const QByteArray image(imageBytes, sizeof imageBytes - 1);

// Malformed text or a top-level array yields an empty object instead of an error, so a typo in a
// row's JSON would look like a photo with no keys.
QJsonObject parse(const QByteArray &json) {
  return QJsonDocument::fromJson(json).object();
}

} // namespace

// Lets a Qt Test data column carry a Call. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestEventHalls : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Builds a new client on each call from the current fake service's base URL, so it must not be
  // called before init has run.
  EventHallsRepository repository() const {
    return EventHallsRepository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
  }

private slots:
  // Qt Test runs init and cleanup around every data row too, so replies registered for one row are
  // gone in the next.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  void bareHall() {
    const EventHallOut hall = EventHallOut::fromJson(hallAnswer);
    QVERIFY(!hall.description && !hall.capacity && !hall.amenities);
    // The casts give both sides of QCOMPARE the same type as the 64-bit amounts.
    QCOMPARE(hall.pricePerHourCents, qint64(0));
    QCOMPARE(hall.depositCents, qint64(0));
    QCOMPARE(hall.minBookingMinutes, 60);
    QCOMPARE(hall.bookingIncrementMinutes, 60);
    QCOMPARE(hall.cancellationCutoffHours, 24);
    QVERIFY(hall.isActive);
    QVERIFY(hall.photos.isEmpty() && hall.schedules.isEmpty());
    // Without photos the result is an empty optional, unlike a first photo that merely has no url.
    QVERIFY(!hall.mainPhotoUrl());
  }

  void photoIds_data() {
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("url");
    QTest::newRow("number") << QByteArray(R"({"id":17,"url":"cdn.club.ar/1.jpg"})") << "17"
                            << "cdn.club.ar/1.jpg";
    // All sixteen digits must survive the conversion to text. Formatting the number as a double
    // with Qt's default six digits would give 9.0072e+15.
    QTest::newRow("large number") << QByteArray(R"({"id":9007199254740991})") << "9007199254740991"
                                  << "";
    QTest::newRow("text") << QByteArray(R"({"id":"a-1","sort_order":2})") << "a-1"
                          << "";
    QTest::newRow("absent") << QByteArray(R"({"url":"u"})") << ""
                            << "u";
    QTest::newRow("null") << QByteArray(R"({"id":null})") << ""
                          << "";
  }
  void photoIds() {
    QFETCH(QByteArray, photo);
    QFETCH(QString, id);
    QFETCH(QString, url);
    const EventHallPhotoOut read = EventHallPhotoOut::fromJson(parse(photo));
    // QString treats null and empty as equal, so the rows for an absent or null id accept either.
    QCOMPARE(read.id, id);
    QCOMPARE(read.url, url);
  }

  void firstPhotoWithoutUrlIsAnEmptyMainPhoto() {
    QJsonObject hall = hallAnswer;
    hall.insert("photos", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}, {"url", "b"}}});
    // The optional holds a value, an empty string: the first photo decides even without a url, and
    // the second one's "b" is not used as a fallback.
    QCOMPARE(EventHallOut::fromJson(hall).mainPhotoUrl(), std::optional<QString>(QString()));
  }

  void emptyScheduleRowIsMondayNineToEleven() {
    const EventHallScheduleOut row = EventHallScheduleOut::fromJson({});
    QCOMPARE(row.dayOfWeek, 0);
    QCOMPARE(row.openTime, QStringLiteral("09:00"));
    QCOMPARE(row.closeTime, QStringLiteral("23:00"));
    QVERIFY(row.isOpen);
    // The whole object is compared, so an extra or missing key in toJson fails as well as a wrong
    // value.
    QCOMPARE(row.toJson(), (QJsonObject{{"day_of_week", 0},
                                        {"open_time", "09:00"},
                                        {"close_time", "23:00"},
                                        {"is_open", true}}));
  }

  // Zone-less booking times are UTC, unlike class times.
  void bookingTimesAndDuration() {
    const EventHallBookingOut booking = EventHallBookingOut::fromJson(bookingAnswer);
    QCOMPARE(booking.startsAt, QDateTime(QDate(2025, 3, 1), QTime(20, 0), Qt::UTC));
    // From 20:00:00 to 21:30:59 is 5459 seconds, and 5459 / 60 is 90 whole minutes: the odd
    // seconds are dropped, not rounded up to 91.
    QCOMPARE(booking.durationMinutes(), qint64(90));
    QCOMPARE(booking.status, QStringLiteral("booked"));
    QVERIFY(!booking.isCancelled());
    // A copy is changed because the fixture is shared with the other tests.
    QJsonObject cancelled = bookingAnswer;
    cancelled.insert("status", "cancelled");
    QVERIFY(EventHallBookingOut::fromJson(cancelled).isCancelled());
  }

  void emptyBalanceIsZero() {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(EventHallBalance::fromJson({}), (EventHallBalance{0, 0, 0}));
  }

  // Each row streams, in this order, the call, the HTTP method, the target with its query, the
  // kind of body, the JSON body and the service's answer. The order has to match the columns added
  // by the helper.
  void sendsOneRequestPerOperation_data() {
    addOperationColumns<EventHallsRepository>();
    const QJsonValue null(QJsonValue::Null);
    const QJsonObject none;
    const EventHallInput bare{.name = "Quincho"};
    // Each number differs from the others and from its own default, so a key that was dropped or
    // swapped with another shows up in the body.
    const EventHallInput full{.name = "Salón",
                              .description = QString("Con parrilla"),
                              .capacity = 60,
                              .pricePerHourCents = 3000000,
                              .depositCents = 5000000,
                              .minBookingMinutes = 120,
                              .bookingIncrementMinutes = 30,
                              .cancellationCutoffHours = 48,
                              .amenities = QString("Parrilla, heladera"),
                              .isActive = false};
    // Unset optionals are expected as explicit nulls, not as missing keys, and untouched fields go
    // out with their defaults.
    const QJsonObject bareBody{{"name", "Quincho"},
                               {"description", null},
                               {"capacity", null},
                               {"price_per_hour_cents", 0},
                               {"deposit_cents", 0},
                               {"min_booking_minutes", 60},
                               {"booking_increment_minutes", 60},
                               {"cancellation_cutoff_hours", 24},
                               {"amenities", null},
                               {"is_active", true}};

    QTest::newRow("listHalls") << operation<EventHallsRepository>([](auto &r) {
      return r.listHalls(clubId);
    }) << "GET" << club + "/event-halls?include_inactive=true"
                               << SentBody::nothing << none << QJsonValue(QJsonArray{hallAnswer});
    // bare is captured by value because the call runs after this function has returned and its
    // locals are gone.
    QTest::newRow("createHall sends its ten keys")
        << operation<EventHallsRepository>([bare](auto &r) { return r.createHall(clubId, bare); })
        << "POST" << club + "/event-halls" << SentBody::json << bareBody << QJsonValue(hallAnswer);
    // The slash in the id "h/1" must become %2F; unescaped, it would add a path segment and
    // address another resource.
    QTest::newRow("updateHall sends its ten keys")
        << operation<EventHallsRepository>(
               [full](auto &r) { return r.updateHall(clubId, "h/1", full); })
        << "PATCH" << club + "/event-halls/h%2F1" << SentBody::json
        << QJsonObject{{"name", "Salón"},
                       {"description", "Con parrilla"},
                       {"capacity", 60},
                       {"price_per_hour_cents", 3000000},
                       {"deposit_cents", 5000000},
                       {"min_booking_minutes", 120},
                       {"booking_increment_minutes", 30},
                       {"cancellation_cutoff_hours", 48},
                       {"amenities", "Parrilla, heladera"},
                       {"is_active", false}}
        << QJsonValue(hallAnswer);
    QTest::newRow("deleteHall") << operation<EventHallsRepository>([](auto &r) {
      return r.deleteHall(clubId, "h1");
    }) << "DELETE" << club + "/event-halls/h1"
                                << SentBody::nothing << none << QJsonValue(none);
    // The rows go out in the order given, 5 before 0. A closed day still sends its default hours,
    // and a closing time of 02:00 after an opening at 10:00 passes unchanged.
    QTest::newRow("replaceSchedules")
        << operation<EventHallsRepository>([](auto &r) {
             return r.replaceSchedules(
                 clubId, "h1",
                 {EventHallScheduleOut{.dayOfWeek = 5, .isOpen = false},
                  EventHallScheduleOut{.dayOfWeek = 0, .openTime = "10:00", .closeTime = "02:00"}});
           })
        << "PUT" << club + "/event-halls/h1/schedules" << SentBody::json
        << QJsonObject{{"schedules", QJsonArray{QJsonObject{{"day_of_week", 5},
                                                            {"open_time", "09:00"},
                                                            {"close_time", "23:00"},
                                                            {"is_open", false}},
                                                QJsonObject{{"day_of_week", 0},
                                                            {"open_time", "10:00"},
                                                            {"close_time", "02:00"},
                                                            {"is_open", true}}}}}
        << QJsonValue(hallAnswer);
    // Raw bytes do not fit the JSON column, so it stays empty here and the expected bytes reach
    // the runner as its last argument.
    QTest::newRow("uploadPhoto sends the raw bytes")
        << operation<EventHallsRepository>(
               [](auto &r) { return r.uploadPhoto(clubId, "h1", image); })
        << "POST" << club + "/event-halls/h1/photos" << SentBody::bytes << none
        << QJsonValue(QJsonObject{{"id", 17}, {"url", "https://cdn/p.jpg"}});
    QTest::newRow("deletePhoto") << operation<EventHallsRepository>([](auto &r) {
      return r.deletePhoto(clubId, "h1", "17");
    }) << "DELETE" << club + "/event-halls/h1/photos/17"
                                 << SentBody::nothing << none << QJsonValue(none);
    QTest::newRow("listHallBookings")
        << operation<EventHallsRepository>([](auto &r) { return r.listHallBookings(clubId); })
        << "GET" << club + "/event-hall-bookings?include_cancelled=true" << SentBody::nothing
        << none << QJsonValue(QJsonArray{bookingAnswer});
    QTest::newRow("cancelHallBooking sends no body")
        << operation<EventHallsRepository>(
               [](auto &r) { return r.cancelHallBooking(clubId, "e1"); })
        << "POST" << club + "/event-hall-bookings/e1/cancel" << SentBody::nothing << none
        << QJsonValue(bookingAnswer);
    // The answer is an empty object, which reads as a zero balance; an answer with no body at all
    // is an error, as answersNeedABody shows.
    QTest::newRow("getHallBookingBalance") << operation<EventHallsRepository>([](auto &r) {
      return r.getHallBookingBalance(clubId, "e1");
    }) << "GET" << club + "/event-hall-bookings/e1/balance"
                                           << SentBody::nothing << none << QJsonValue(none);
    QTest::newRow("collectHallBookingBalance")
        << operation<EventHallsRepository>(
               [](auto &r) { return r.collectHallBookingBalance(clubId, "e1", "transfer"); })
        << "POST" << club + "/event-hall-bookings/e1/collect-balance" << SentBody::json
        << QJsonObject{{"payment_method", "transfer"}} << QJsonValue(none);
  }
  void sendsOneRequestPerOperation() { runOperationRow(*fake_, repository(), image); }

  // Covers the value the repository hands back: the service's numeric id 17 arrives as the text
  // "17".
  void uploadedPhotoIsRead() {
    fake_->on("POST", club + "/event-halls/h1/photos").reply(200, QJsonObject{{"id", 17}});
    QCOMPARE(runTask(repository().uploadPhoto(clubId, "h1", image)).id, QStringLiteral("17"));
  }

  void answersNeedABody() {
    fake_->on("GET", club + "/event-hall-bookings/e1/balance").reply(204);
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             runTask(repository().getHallBookingBalance(clubId, "e1")));
    // The second hall lacks the club_id and created_at that the fixture has. One such entry fails
    // the whole list; the valid first hall is not returned alone.
    fake_->on("GET", club + "/event-halls")
        .reply(200, QJsonArray{hallAnswer, QJsonObject{{"id", "h2"}, {"name", "x"}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().listHalls(clubId)));
  }
};

QTEST_GUILESS_MAIN(TestEventHalls)
#include "test_event_halls.moc"
