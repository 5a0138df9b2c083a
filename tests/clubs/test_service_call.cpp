/*
 * Runs ServiceCall and the builders it works with against a FakeService, and judges them by the
 * requests the service recorded. The tables for bodies and queries hold functions instead of
 * finished values: a row's function fills a fresh JsonBody or RequestQuery, the test sends it with
 * runTask(), and the recorded request is compared with the row's expectation. The reply for a
 * route is registered with on() before the call to it runs. Service and client are built anew for
 * each row, so request counts start from zero.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/service_call.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <functional>
#include <memory>

namespace {

using BuildBody = std::function<void(JsonBody &)>;
using BuildQuery = std::function<void(RequestQuery &)>;

// Spelled out because a missing key read from a QJsonObject gives Undefined, which is a different
// value from Null.
const QJsonValue null(QJsonValue::Null);

} // namespace

// Test columns need types known to Qt's meta-type system. The macro specialises a Qt template, so
// it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(BuildBody)
Q_DECLARE_METATYPE(BuildQuery)

class TestServiceCall : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::shared_ptr<HttpClient> client_;

private slots:
  // QtTest calls this before each data row too, not just once per test function.
  void init() {
    fake_ = std::make_unique<FakeService>();
    client_ = buildHttpClient(fake_->baseUrl(), QStringLiteral("tok"));
  }
  void cleanup() {
    // The client goes first because it was built for the address of the service.
    client_.reset();
    fake_.reset();
  }

  // What reaches the service, compared as parsed JSON: a key sent as null is not a key left out.
  void bodyFollowsItsRule_data() {
    QTest::addColumn<BuildBody>("build");
    QTest::addColumn<QJsonObject>("sent");

    // The rows run after this function has returned, so the lambdas capture this by value; a
    // reference would dangle.
    const std::optional<QString> none;
    QTest::newRow("always: a value")
        << BuildBody([](JsonBody &b) { b.always("name", QStringLiteral("Norte")); })
        << QJsonObject{{"name", "Norte"}};
    QTest::newRow("always: none goes as null")
        << BuildBody([none](JsonBody &b) { b.always("instagram", none); })
        << QJsonObject{{"instagram", null}};
    // A null QString is still a text here: it goes as "", while only an empty optional goes as
    // null.
    QTest::newRow("always: false and empty are values") << BuildBody([](JsonBody &b) {
      b.always("enabled", false).always("greeting", QString()).always("count", 0);
    }) << QJsonObject{{"enabled", false}, {"greeting", ""}, {"count", 0}};
    QTest::newRow("when given: a value") << BuildBody([](JsonBody &b) {
      b.whenGiven("mp_public_key", std::optional<QString>(QStringLiteral("pk-1")));
    }) << QJsonObject{{"mp_public_key", "pk-1"}};
    // The second key shows that the chain carries on after a key that was left out.
    QTest::newRow("when given: none is left out") << BuildBody([none](JsonBody &b) {
      b.whenGiven("mp_public_key", none).always("payment_mode", QStringLiteral("cash_only"));
    }) << QJsonObject{{"payment_mode", "cash_only"}};
    // The optional holds a value, and that value happens to be empty; what decides is whether the
    // optional is filled, not the text.
    QTest::newRow("when given: an empty text is given")
        << BuildBody([](JsonBody &b) { b.whenGiven("notes", std::optional<QString>(QString())); })
        << QJsonObject{{"notes", ""}};
    QTest::newRow("update: set") << BuildBody([](JsonBody &b) {
      b.whenGiven("phone", Update<QString>(QStringLiteral("+54 341")));
    }) << QJsonObject{{"phone", "+54 341"}};
    QTest::newRow("update: clear sends null")
        << BuildBody([](JsonBody &b) { b.whenGiven("phone", Update<QString>::clear()); })
        << QJsonObject{{"phone", null}};
    // A default-constructed Update behaves as leaveOut() does, so neither key appears and the body
    // is {}.
    QTest::newRow("update: left out") << BuildBody([](JsonBody &b) {
      b.whenGiven("phone", Update<QString>()).whenGiven("bio", Update<QString>::leaveOut());
    }) << QJsonObject{};
    // 250000000000 is beyond the 32-bit limit of 2147483647, so an amount narrowed on its way
    // would not match.
    QTest::newRow("update: cents stay integers") << BuildBody([](JsonBody &b) {
      b.whenGiven("price_cents", Update<qint64>(250000000000LL));
    }) << QJsonObject{{"price_cents", 250000000000LL}};
    QTest::newRow("update: a flag set to false")
        << BuildBody([](JsonBody &b) { b.whenGiven("is_active", Update<bool>(false)); })
        << QJsonObject{{"is_active", false}};
    QTest::newRow("times go as UTC, days as days")
        << BuildBody([](JsonBody &b) {
             // 09:30 local is expected as 12:30Z, so the row holds where the local zone is UTC-3
             // on that date. The end is already in UTC and stays at 12:00, and a plain QDate has
             // no zone to convert.
             b.always("starts_at", QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::LocalTime))
                 .always("day", QDate(2025, 3, 1))
                 .whenGiven("ends_at",
                            Update<QDateTime>(QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)));
           })
        << QJsonObject{{"starts_at", "2025-03-01T12:30:00.000Z"},
                       {"day", "2025-03-01"},
                       {"ends_at", "2025-03-01T12:00:00.000Z"}};
    QTest::newRow("lists of texts") << BuildBody([](JsonBody &b) {
      b.always("brand_colors", QStringList{"#112233", "#AABBCC"});
    }) << QJsonObject{{"brand_colors", QJsonArray{"#112233", "#AABBCC"}}};
  }
  void bodyFollowsItsRule() {
    QFETCH(BuildBody, build);
    QFETCH(QJsonObject, sent);
    JsonBody body;
    build(body);
    fake_->on("PATCH", "/things/7").reply(200, QJsonObject{});

    runTask(ServiceCall::patch(client_, QStringLiteral("/things/7")).body(body).nothing());

    // Counted first, so that lastRequest() is known to be the only request.
    QCOMPARE(fake_->requests().size(), 1);
    const RecordedRequest request = fake_->lastRequest();
    QCOMPARE(request.method, QStringLiteral("PATCH"));
    // Only the start is compared, which leaves room for a charset parameter after the type.
    QVERIFY(request.header("Content-Type").startsWith("application/json"));
    QCOMPARE(request.jsonObject(), sent);
  }

  // value() is empty both for a cleared and for a left out update, so the two flags are what tells
  // them apart. A set update has both flags false.
  void updateStates_data() {
    QTest::addColumn<Update<QString>>("update");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<std::optional<QString>>("value");
    QTest::newRow("default") << Update<QString>() << true << false << std::optional<QString>();
    QTest::newRow("left out") << Update<QString>::leaveOut() << true << false
                              << std::optional<QString>();
    QTest::newRow("cleared") << Update<QString>::clear() << false << true
                             << std::optional<QString>();
    QTest::newRow("set") << Update<QString>(QStringLiteral("x")) << false << false
                         << std::optional<QString>(QStringLiteral("x"));
    QTest::newRow("set to empty") << Update<QString>(QString()) << false << false
                                  << std::optional<QString>(QString());
  }
  void updateStates() {
    QFETCH(Update<QString>, update);
    QFETCH(bool, leftOut);
    QFETCH(bool, cleared);
    QFETCH(std::optional<QString>, value);
    QCOMPARE(update.isLeftOut(), leftOut);
    QCOMPARE(update.isCleared(), cleared);
    QCOMPARE(update.value(), value);
    // The two have the same empty value(), so an equality that compared values alone would fail
    // here.
    QVERIFY(!(Update<QString>::clear() == Update<QString>()));
  }

  void queryFollowsItsRule_data() {
    QTest::addColumn<BuildQuery>("build");
    QTest::addColumn<QString>("rawQuery");
    // A bare & would split the value in two and a bare + may be read back as a space, so both are
    // escaped. Letters outside ASCII go as UTF-8 bytes: é becomes %C3%A9.
    QTest::newRow("values are encoded")
        << BuildQuery([](RequestQuery &q) { q.always("q", QStringLiteral("Pérez+Gómez & co")); })
        << "q=P%C3%A9rez%2BG%C3%B3mez%20%26%20co";
    // The comparison is on text, so the parameters must also come in the order of the calls.
    QTest::newRow("none is left out") << BuildQuery([](RequestQuery &q) {
      q.whenGiven("status", std::optional<QString>()).always("limit", 20).always("offset", 40);
    }) << "limit=20&offset=40";
    // Local midnight is expected as 03:00Z, which again takes a local zone of UTC-3. The colons of
    // the time are escaped as %3A.
    QTest::newRow("times as UTC, flags as words") << BuildQuery([](RequestQuery &q) {
      q.always("from_at", QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime))
          .whenGiven("day", std::optional<QDate>(QDate(2025, 3, 2)))
          .always("active", true);
    }) << "from_at=2025-03-01T03%3A00%3A00.000Z&day=2025-03-02&active=true";
  }
  void queryFollowsItsRule() {
    QFETCH(BuildQuery, build);
    QFETCH(QString, rawQuery);
    RequestQuery query;
    build(query);
    fake_->on("GET", "/things").reply(200, QJsonArray{});

    runTask(ServiceCall::get(client_, QStringLiteral("/things")).query(query).nothing());

    // The raw text is compared because decoding it first would hide how it was encoded.
    QCOMPARE(fake_->lastRequest().rawQuery, rawQuery);
  }

  // The answer is read the one way the call names; a wrong shape fails as a format error, and
  // an answer that is ignored is not even decoded.
  void answersAreReadByTheirShape() {
    // The route answers with an object where the reader asks for a list, so requireListAnswer() is
    // the step that has to throw.
    fake_->on("GET", "/list").reply(200, QJsonObject{{"id", "1"}});
    const auto listSize = [](const QJsonValue &answer) { return requireListAnswer(answer).size(); };
    QVERIFY_THROWS_EXCEPTION(
        FormatError,
        runTask(ServiceCall::get(client_, QStringLiteral("/list")).read<qsizetype>(listSize)));
    // The body is labelled as JSON but does not parse, so any attempt to decode it would make this
    // call fail.
    fake_->on("DELETE", "/list").reply(200, QByteArray("not json"), "application/json");
    runTask(ServiceCall::del(client_, QStringLiteral("/list")).nothing());
    // One request for each call: the answer of the wrong shape was not asked for again.
    QCOMPARE(fake_->requests().size(), 2);
  }

  void clubPathsEncodeEverySegment() {
    // The slash and the question mark belong to the id. Left bare, the first would add a segment
    // and the second would start a query, so they become %2F and %3F.
    QCOMPARE(clubPath(QStringLiteral("club 7/ñ?"), {QStringLiteral("logo"), QStringLiteral("url")}),
             QStringLiteral("/clubs/club%207%2F%C3%B1%3F/logo/url"));
    QCOMPARE(clubPath(QStringLiteral("c1")), QStringLiteral("/clubs/c1"));
  }

  void aGivenTokenIsSentAsBearer() {
    // This client is built without a token, so the header checked below can only come from
    // bearer().
    const auto anonymous = buildHttpClient(fake_->baseUrl(), std::nullopt);
    fake_->on("GET", "/auth/me").reply(200, QJsonObject{});
    runTask(ServiceCall::get(anonymous, QStringLiteral("/auth/me")).bearer("tok-2").object());
    QCOMPARE(fake_->lastRequest().header("Authorization"), QStringLiteral("Bearer tok-2"));
  }
};

// A QCoreApplication is enough, as no widget is created here.
QTEST_GUILESS_MAIN(TestServiceCall)
#include "test_service_call.moc"
