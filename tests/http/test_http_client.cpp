/*
 * Drives an HttpClient over real local connections and checks both ends: what the service recorded
 * as sent, and what the caller got back as a response or an exception. The first tests cover
 * building the request (headers, address, query, body), the next ones decoding and the kinds of
 * failure, and the later ones size caps, redirects, dropped connections and keeping secrets out of
 * text and logs. Most tests script a reply on the fake service, run the request to its end, then
 * read the recorded request. Functions ending in _data supply the rows for the test of the same
 * name.
 */
#include "core/errors/error_message.h"
#include "core/http/build_http_client.h"
#include "core/http/log_redaction.h"
#include "core/http/url_building.h"
#include "core/json/format_error.h"
#include "support/fake_service.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// Test columns store their values through Qt's meta types. These declarations let an optional
// token and a failure kind be used in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(RequestFailure::Kind)

using Kind = RequestFailure::Kind;

class TestHttpClient : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // No token and an empty token are separate inputs, and the header test covers both. Tests that
  // don't care about the session leave the argument out.
  std::shared_ptr<HttpClient> clientOnFake(std::optional<QString> token = std::nullopt) {
    return buildHttpClient(fake_->url(QStringLiteral("/api")), std::move(token));
  }

private slots:
  // Qt Test calls init and cleanup around each data row as well, so recorded requests and scripted
  // replies don't carry over from one row to the next.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  void hookSetsAuthorizationAndAccept_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<QString>("callerAuthorization");
    QTest::addColumn<QString>("expectedAuthorization");
    QTest::newRow("signed in") << std::optional<QString>(QStringLiteral("tok-123")) << QString()
                               << QStringLiteral("Bearer tok-123");
    QTest::newRow("no session") << std::optional<QString>() << QString() << QString();
    // A token that is present but empty must count as no session; otherwise a header reading just
    // "Bearer " would go out.
    QTest::newRow("empty token") << std::optional<QString>(QString()) << QString() << QString();
    QTest::newRow("no token, caller sets one")
        << std::optional<QString>() << QStringLiteral("Bearer by-hand")
        << QStringLiteral("Bearer by-hand");
    // The client's token replaces the caller's header instead of being added next to it. With no
    // token, as in the row above, the caller's value goes out untouched.
    QTest::newRow("token wins over caller's")
        << std::optional<QString>(QStringLiteral("tok-9")) << QStringLiteral("Bearer by-hand")
        << QStringLiteral("Bearer tok-9");
  }
  void hookSetsAuthorizationAndAccept() {
    QFETCH(std::optional<QString>, token);
    QFETCH(QString, callerAuthorization);
    QFETCH(QString, expectedAuthorization);
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me")).reply(200, QJsonObject{});
    RequestOptions options;
    // Set only for rows that have a value, so the other rows send no header of the caller's rather
    // than an empty one.
    if (!callerAuthorization.isEmpty()) {
      options.headers.set(QStringLiteral("Authorization"), callerAuthorization);
    }
    runTask(clientOnFake(token)->get(QStringLiteral("/auth/me"), options));

    const RecordedRequest sent = fake_->lastRequest();
    QCOMPARE(sent.header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    // Presence is checked apart from the value, because comparing values alone could not tell an
    // empty Authorization header from an absent one.
    QCOMPARE(sent.hasHeader(QStringLiteral("Authorization")), !expectedAuthorization.isEmpty());
    QCOMPARE(sent.header(QStringLiteral("Authorization")), expectedAuthorization);
  }

  void pathIsAppendedToTheBaseAddress_data() {
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The three rows differ in which side brings the slash: both "/api/" with "/clubs/7" and
    // "/api" with "clubs/7" must join with exactly one.
    QTest::newRow("plain") << "/api"
                           << "/clubs/7"
                           << "/api/clubs/7";
    QTest::newRow("base with slash") << "/api/"
                                     << "/clubs/7"
                                     << "/api/clubs/7";
    QTest::newRow("path without slash") << "/api"
                                        << "clubs/7"
                                        << "/api/clubs/7";
  }
  void pathIsAppendedToTheBaseAddress() {
    QFETCH(QString, basePath);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    fake_->next().reply(200, QJsonObject{});
    runTask(buildHttpClient(fake_->url(basePath), std::nullopt)->get(path));
    QCOMPARE(fake_->lastRequest().path, expected);
  }

  void idsAndQueryValuesArePercentEncoded_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expectedTarget");
    // A bare plus in a query is commonly read back as a space, so it has to travel as %2B.
    QTest::newRow("plus") << "7"
                          << "a+b"
                          << "/api/clubs/7/players?q=a%2Bb";
    // The slashes inside the id become %2F, so the id remains one path segment. Sent raw,
    // "7/../admin" could resolve to /api/clubs/admin.
    QTest::newRow("slash in id") << "7/../admin"
                                 << "x"
                                 << "/api/clubs/7%2F..%2Fadmin/players?q=x";
    QTest::newRow("spaces and ampersand") << "club uno"
                                          << "Ana & Beto"
                                          << "/api/clubs/club%20uno/players?q=Ana%20%26%20Beto";
    // Encoding works on UTF-8 bytes: ñ is the two bytes C3 B1, hence %C3%B1.
    QTest::newRow("accents") << "ñ"
                             << "José"
                             << "/api/clubs/%C3%B1/players?q=Jos%C3%A9";
    // Left raw, the question mark would start the query early and the hash would cut the rest off
    // as a fragment.
    QTest::newRow("question mark and hash") << "a?b#c"
                                            << "1=2"
                                            << "/api/clubs/a%3Fb%23c/players?q=1%3D2";
  }
  void idsAndQueryValuesArePercentEncoded() {
    QFETCH(QString, id);
    QFETCH(QString, value);
    QFETCH(QString, expectedTarget);
    fake_->next().reply(200, QJsonArray{});
    RequestOptions options;
    options.query = {{QStringLiteral("q"), value}};
    // apiPath encodes each segment by itself, which is why the id is handed over raw. Encoding it
    // beforehand would turn a %2F into %252F.
    runTask(clientOnFake()->get(apiPath({QStringLiteral("clubs"), id, QStringLiteral("players")}),
                                options));
    const RecordedRequest sent = fake_->lastRequest();
    QCOMPARE(sent.target, expectedTarget);
    // Decoding on the service's side must give back the original value, so this catches double
    // encoding as well as too little.
    QCOMPARE(sent.queryValue(QStringLiteral("q")), value);
  }

  void queryKeepsItsOrder() {
    fake_->next().reply(200, QJsonArray{});
    RequestOptions options;
    // The names are out of alphabetical order and one occurs twice, so a container that sorts or
    // keeps unique keys would fail here.
    options.query = {{QStringLiteral("to_date"), QStringLiteral("2")},
                     {QStringLiteral("from_date"), QStringLiteral("1")},
                     {QStringLiteral("tag"), QStringLiteral("a")},
                     {QStringLiteral("tag"), QStringLiteral("b")}};
    runTask(clientOnFake()->get(QStringLiteral("/x"), options));
    QCOMPARE(fake_->lastRequest().rawQuery, QStringLiteral("to_date=2&from_date=1&tag=a&tag=b"));
  }

  void jsonBodyGoesAsJsonKeepingNulls() {
    fake_->next().reply(201, QJsonObject{{QStringLiteral("id"), QStringLiteral("b1")}});
    const QJsonObject body{{QStringLiteral("court_id"), QStringLiteral("c1")},
                           {QStringLiteral("notes"), QJsonValue::Null},
                           {QStringLiteral("price_cents"), 150000}};
    const HttpResponse answer =
        runTask(clientOnFake()->post(QStringLiteral("/clubs/7/bookings"), body));
    QCOMPARE(answer.statusCode, 201);
    QCOMPARE(answer.object().value(QStringLiteral("id")).toString(), QStringLiteral("b1"));
    const RecordedRequest sent = fake_->lastRequest();
    QCOMPARE(sent.method, QStringLiteral("POST"));
    QCOMPARE(sent.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
    QCOMPARE(sent.jsonObject(), body);
    // A null must arrive as a key holding null. If nulls were dropped, the body would shrink to
    // court_id and price_cents.
    QVERIFY(sent.jsonObject().contains(QStringLiteral("notes")));
  }

  void listBodyGoesAsJson() {
    fake_->next().reply(200, QJsonObject{});
    const QJsonArray body{QStringLiteral("a"), 2};
    runTask(clientOnFake()->put(QStringLiteral("/x"), body));
    QCOMPARE(fake_->lastRequest().json().array(), body);
    QCOMPARE(fake_->lastRequest().method, QStringLiteral("PUT"));
  }

  void rawBytesUploadAsOctetStream() {
    fake_->next().reply(200, QJsonObject{{QStringLiteral("url"), QStringLiteral("u")}});
    // The length is given because the data contains a zero byte. Without it the array would end
    // there, at 8 bytes instead of 10, and the comparison below would no longer cover binary
    // content.
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
    runTask(clientOnFake()->uploadBytes(QStringLiteral("/clubs/7/logo/upload"), bytes));
    const RecordedRequest sent = fake_->lastRequest();
    QCOMPARE(sent.method, QStringLiteral("POST"));
    QCOMPARE(sent.header(QStringLiteral("Content-Type")),
             QStringLiteral("application/octet-stream"));
    QCOMPARE(sent.body, bytes);
  }

  void verbsGoOutAsCalled_data() {
    QTest::addColumn<QString>("verb");
    QTest::newRow("patch") << "PATCH";
    QTest::newRow("delete") << "DELETE";
  }
  void verbsGoOutAsCalled() {
    QFETCH(QString, verb);
    fake_->next().reply(204);
    auto client = clientOnFake();
    if (verb == QLatin1String("PATCH")) {
      runTask(client->patch(QStringLiteral("/x"), QJsonObject{{QStringLiteral("a"), 1}}));
    } else {
      runTask(client->deleteResource(QStringLiteral("/x")));
      // A delete sends no body at all, not an empty JSON object.
      QVERIFY(fake_->lastRequest().body.isEmpty());
    }
    QCOMPARE(fake_->lastRequest().method, verb);
  }

  void answersAreDecodedByType_data() {
    // The response type travels as an int and is cast back in the test, so the enum needs no meta
    // type declaration of its own.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expectedData");
    const QByteArray json = R"({"a":1})";
    QTest::newRow("json answer") << int(ResponseType::json) << QByteArray("application/json")
                                 << json << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}});
    QTest::newRow("json list") << int(ResponseType::json)
                               << QByteArray("application/json; charset=utf-8")
                               << QByteArray("[1,2]") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("bare json value") << int(ResponseType::json) << QByteArray("application/json")
                                     << QByteArray("true") << QJsonValue(true);
    // An empty body under a JSON content type is a null value and not a decoding error, so callers
    // can meet null data on a success.
    QTest::newRow("empty json answer") << int(ResponseType::json) << QByteArray("application/json")
                                       << QByteArray() << QJsonValue(QJsonValue::Null);
    // Asking for JSON does not force parsing: the content type of the answer decides, and plain
    // text comes back as a string.
    QTest::newRow("text where json expected")
        << int(ResponseType::json) << QByteArray("text/plain") << QByteArray("hola")
        << QJsonValue(QStringLiteral("hola"));
    QTest::newRow("text answer") << int(ResponseType::text) << QByteArray("text/csv")
                                 << QByteArray("a;b\n1;2")
                                 << QJsonValue(QStringLiteral("a;b\n1;2"));
    // Here the request decides instead: when text is asked for, a JSON answer is left unparsed.
    QTest::newRow("json as text") << int(ResponseType::text) << QByteArray("application/json")
                                  << json << QJsonValue(QString::fromUtf8(json));
    // For bytes, data stays undefined and the content is found in raw alone. The explicit length
    // of 6 keeps the zero byte and the one after it.
    QTest::newRow("bytes answer") << int(ResponseType::bytes) << QByteArray("application/pdf")
                                  << QByteArray("%PDF\0\x01", 6)
                                  << QJsonValue(QJsonValue::Undefined);
  }
  void answersAreDecodedByType() {
    QFETCH(int, type);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expectedData);
    fake_->next().reply(200, body, contentType);
    RequestOptions options;
    options.responseType = ResponseType(type);
    const HttpResponse answer = runTask(clientOnFake()->get(QStringLiteral("/x"), options));
    QCOMPARE(answer.data, expectedData);
    // raw holds the body exactly as received whichever decoding was chosen, so it can be compared
    // in all rows.
    QCOMPARE(answer.raw, body);
    // The content type is kept whole, including a charset parameter such as the one in the "json
    // list" row.
    QCOMPARE(answer.headers.value(QStringLiteral("content-type")),
             QString::fromLatin1(contentType));
  }

  void statusOutsideSuccessIsBadResponseWithDecodedBody_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expectedData");
    QTest::newRow("500 json") << 500 << QByteArray("application/json")
                              << QByteArray(R"({"detail":"boom"})")
                              << QJsonValue(QJsonObject{
                                     {QStringLiteral("detail"), QStringLiteral("boom")}});
    QTest::newRow("422 detail list")
        << 422 << QByteArray("application/json") << QByteArray(R"({"detail":[{"msg":"x"}]})")
        << QJsonValue(QJsonObject{
               {QStringLiteral("detail"),
                QJsonArray{QJsonObject{{QStringLiteral("msg"), QStringLiteral("x")}}}}});
    QTest::newRow("404 text") << 404 << QByteArray("text/plain") << QByteArray("no está")
                              << QJsonValue(QStringLiteral("no está"));
    // With neither a content type nor a body the data is an empty string, unlike the null that an
    // empty JSON answer gives.
    QTest::newRow("409 empty") << 409 << QByteArray() << QByteArray() << QJsonValue(QString());
    // Under a failure status, unreadable JSON falls back to text, so the status still reaches the
    // caller as a badResponse. Under a success status the same body is a FormatError, which
    // successThatIsNotJsonIsAFormatError checks.
    QTest::newRow("broken json is text")
        << 502 << QByteArray("application/json") << QByteArray("<html>")
        << QJsonValue(QStringLiteral("<html>"));
  }
  void statusOutsideSuccessIsBadResponseWithDecodedBody() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expectedData);
    fake_->on(QStringLiteral("POST"), QStringLiteral("/api/clubs/7/bookings"))
        .reply(status, body, contentType);
    const QJsonObject sentBody{{QStringLiteral("a"), 1}};
    RequestOptions options;
    // Extras stay on the failure's request, where a failure handler can read them. That is how a
    // marker set on a repeat is recognised later.
    options.extras.insert(QStringLiteral("flag"), true);
    const auto failure = failureOf<RequestFailure>(
        clientOnFake(QStringLiteral("t"))
            ->post(QStringLiteral("/clubs/7/bookings"), sentBody, options));
    QCOMPARE(failure.kind(), Kind::badResponse);
    QVERIFY(failure.response().has_value());
    QCOMPARE(failure.statusCode(), std::optional<int>(status));
    QCOMPARE(failure.response()->data, expectedData);
    // The request as it was sent, hooks applied.
    QCOMPARE(failure.request().method, QStringLiteral("POST"));
    // The path is the one the caller passed, without the /api of the base address, so the request
    // can be sent again without doubling the prefix.
    QCOMPARE(failure.request().path, QStringLiteral("/clubs/7/bookings"));
    QCOMPARE(failure.request().headers.value(QStringLiteral("Accept")),
             QStringLiteral("application/json"));
    QCOMPARE(failure.request().body.json().object(), sentBody);
    QCOMPARE(failure.request().extras.value(QStringLiteral("flag")), QVariant(true));
  }

  void extrasAreNeverSent() {
    fake_->next().reply(200, QJsonObject{});
    RequestOptions options;
    options.extras.insert(QStringLiteral("__retried_after_refresh"), true);
    runTask(clientOnFake()->get(QStringLiteral("/x"), options));
    const RecordedRequest sent = fake_->lastRequest();
    for (const auto &[name, value] : sent.headers) {
      QVERIFY2(!name.contains(QLatin1String("retried")), qPrintable(name));
      QVERIFY2(!value.contains(QLatin1String("retried")), qPrintable(value));
    }
    // The extras must not leak into the query either, and this request has no query of its own.
    QVERIFY(sent.rawQuery.isEmpty());
  }

  void answersWithoutAResponse_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<RequestFailure::Kind>("expectedKind");
    QTest::newRow("connection refused") << "refused" << Kind::connectionError;
    QTest::newRow("connection dropped") << "dropped" << Kind::connectionError;
    QTest::newRow("not an http address") << "no base" << Kind::other;
  }
  void answersWithoutAResponse() {
    QFETCH(QString, situation);
    QFETCH(RequestFailure::Kind, expectedKind);
    QString base = fake_->url(QStringLiteral("/api"));
    if (situation == QLatin1String("refused")) {
      // Nothing accepts connections on this port, so the attempt fails before a request can be
      // sent.
      base = QStringLiteral("http://127.0.0.1:%1/api").arg(FakeService::closedPort());
    } else if (situation == QLatin1String("dropped")) {
      // Every attempt is dropped: QtNetwork sends once more after a dropped connection.
      fake_->on(QStringLiteral("GET"), QStringLiteral("/api/x")).drop();
    } else {
      // Without a base, the address is just "/x", with no scheme or host. That counts as kind
      // other, because no connection was ever tried.
      base = QString();
    }
    const auto failure =
        failureOf<RequestFailure>(buildHttpClient(base, std::nullopt)->get(QStringLiteral("/x")));
    QCOMPARE(failure.kind(), expectedKind);
    QVERIFY(!failure.response().has_value());
    QVERIFY(!failure.message().isEmpty());
  }

  void successThatIsNotJsonIsAFormatError_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("broken object") << 200 << QByteArray("application/json") << QByteArray("{nope");
    QTest::newRow("error page typed as JSON")
        << 201 << QByteArray("application/problem+json; charset=utf-8")
        << QByteArray("<html>Bad gateway</html>");
    QTest::newRow("cut-off list") << 200 << QByteArray("application/json") << QByteArray("[1,");
  }
  void successThatIsNotJsonIsAFormatError() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    fake_->next().reply(status, body, contentType);
    const auto client = clientOnFake();
    // The failure handler takes only request failures: this one must pass it by.
    int handled = 0;
    // The outer lambda is a plain function, so the counter goes up as soon as it is called. The
    // coroutine inside captures nothing, because its closure object is gone once the return
    // statement ends.
    client->setFailureHandler([&handled](const RequestFailure &, FailureContext &) {
      ++handled;
      return []() -> QCoro::Task<HandlerOutcome> { co_return HandlerOutcome::passOn(); }();
    });
    // The failure is not a RequestFailure here, so the task is held and inspected: hasFailed
    // reports it, and value throws the stored exception.
    PendingTask<HttpResponse> pending(client->get(QStringLiteral("/x")));
    QTRY_VERIFY(pending.isDone());
    QVERIFY(pending.hasFailed());
    QVERIFY_THROWS_EXCEPTION(FormatError, pending.value());
    QCOMPARE(handled, 0);
  }

  // An answer past the cap is dropped as it arrives (declared or not), with a Spanish text for
  // the person; one just under it is read.
  void anAnswerPastTheCapFailsAsTooLarge_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("declared");
    QTest::addColumn<bool>("fails");
    // The cap set in the test is 64 * 1024 = 65536 bytes. The small rows send 61440 and the large
    // ones 196608, each once with a declared length and once without.
    QTest::newRow("under the cap") << 60 * 1024 << true << false;
    QTest::newRow("declared past the cap") << 3 * 64 * 1024 << true << true;
    QTest::newRow("sent past the cap without a length") << 3 * 64 * 1024 << false << true;
    QTest::newRow("under the cap without a length") << 60 * 1024 << false << false;
  }
  void anAnswerPastTheCapFailsAsTooLarge() {
    QFETCH(int, size);
    QFETCH(bool, declared);
    QFETCH(bool, fails);
    // The two quotes make the body a valid JSON string of exactly size bytes: for 61440 that is
    // 61438 letters plus the quotes. Rows under the cap therefore decode normally.
    const QByteArray body = '"' + QByteArray(size - 2, 'x') + '"';
    fake_->next().reply(200, body, "application/json");
    // Without a length the answer ends when its connection does, so only what arrives can
    // tell its size.
    QTcpServer unsized;
    QVERIFY(unsized.listen(QHostAddress::LocalHost));
    connect(&unsized, &QTcpServer::newConnection, this, [&unsized, body] {
      QTcpSocket *peer = unsized.nextPendingConnection();
      // The answer goes out on the first bytes of the request. The socket is its own context
      // object, so this connection ends with it, and the socket is a child of the server, which is
      // local to the test.
      connect(peer, &QTcpSocket::readyRead, peer, [peer, body] {
        peer->readAll();
        peer->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" +
            body);
        // Pending data is still written before the socket closes. The close then marks the end of
        // the answer, as there is no Content-Length header.
        peer->disconnectFromHost();
      });
    });
    // The cap is an option of the client itself, so this test creates the client from Options
    // instead of going through clientOnFake.
    HttpClient::Options options;
    options.baseUrl = declared
                          ? fake_->url(QStringLiteral("/api"))
                          : QStringLiteral("http://127.0.0.1:%1/api").arg(unsized.serverPort());
    options.maxAnswerBytes = 64 * 1024;
    const auto client = HttpClient::create(options);
    PendingTask<HttpResponse> pending(client->get(QStringLiteral("/x")));
    QTRY_VERIFY(pending.isDone());
    QCOMPARE(pending.hasFailed(), fails);
    if (!fails) {
      // Decoding strips the two quotes, so the full string is size - 2 characters long. A shorter
      // one would mean the answer had been cut off instead of read whole.
      QCOMPARE(pending.value().data.toString().size(), size - 2);
      return;
    }
    try {
      // Expected to throw. If it returns, control falls through to the QFAIL at the end, and an
      // exception of another type leaves the test function and fails it too.
      pending.value();
    } catch (const RequestFailure &failure) {
      QCOMPARE(failure.kind(), Kind::answerTooLarge);
      QCOMPARE(extractErrorMessage(failure),
               QStringLiteral("La respuesta del servicio es demasiado grande para mostrarla."));
      return;
    }
    QFAIL("the answer did not fail as a request failure");
  }

  // A large answer is decoded off the UI thread: the event loop keeps turning meanwhile, and
  // what arrives is the same as a small answer's decoding.
  void aLargeAnswerDecodesWhileTheWindowPaints() {
    // Six thousand entries come to roughly 197,000 bytes of compact JSON, far more than the other
    // decoding tests use.
    QJsonArray bookings;
    for (int i = 0; i < 6000; ++i)
      bookings.append(QJsonObject{{"id", QString::number(i)}, {"court", "Cancha 1"}});
    fake_->next().reply(200, bookings);
    const auto client = clientOnFake();
    int ticks = 0;
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, this, [&ticks] { ++ticks; });
    // A zero-interval timer fires whenever the event loop comes round, so ticks counts the turns
    // made while the request is pending. It would stand still while the thread is blocked.
    heartbeat.start(0);
    PendingTask<HttpResponse> pending(client->get(QStringLiteral("/x")));
    QTRY_VERIFY(pending.isDone());
    QVERIFY(ticks > 0);
    QCOMPARE(pending.value().data.toArray(), bookings);
  }

  void redirectsStayWithinTheirOrigin_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");
    // Of these rows, just the read that stays on the same host and port is followed. A different
    // address or a different port alone is enough to refuse.
    QTest::newRow("read, same origin") << "GET"
                                       << "same" << true;
    QTest::newRow("read, other loopback address") << "GET"
                                                  << "other address" << false;
    QTest::newRow("read, other port") << "GET"
                                      << "other port" << false;
    // A 307 asks for the same method and body to be sent again, so following it would repeat the
    // write. It is refused even within the same origin.
    QTest::newRow("write, same origin") << "POST"
                                        << "same" << false;
    QTest::newRow("write, other loopback address") << "POST"
                                                   << "other address" << false;
  }
  void redirectsStayWithinTheirOrigin() {
    QFETCH(QString, verb);
    QFETCH(QString, target);
    QFETCH(bool, followed);
    FakeService otherAddress(QHostAddress(QStringLiteral("127.0.0.2")));
    FakeService otherPort;
    FakeService *destination = target == QLatin1String("other address") ? &otherAddress
                               : target == QLatin1String("other port")  ? &otherPort
                                                                        : fake_.get();
    // The destination is scripted to succeed even in rows that must not follow. A redirect
    // followed by mistake would then return an answer, and failureOf would notice that nothing was
    // thrown.
    destination->on(verb, QStringLiteral("/api/new"))
        .reply(200, QJsonObject{{QStringLiteral("ok"), true}});
    fake_->on(verb, QStringLiteral("/api/old"))
        .reply(307, QByteArray(), QByteArray())
        .withHeader("Location", destination->url(QStringLiteral("/api/new")).toLatin1());
    const QString token = QStringLiteral("tok.redirect.5e0b77");
    const auto client = clientOnFake(token);
    auto call = verb == QLatin1String("GET")
                    ? client->get(QStringLiteral("/old"))
                    : client->post(QStringLiteral("/old"), QJsonObject{{QStringLiteral("a"), 1}});

    if (followed) {
      const HttpResponse answer = runTask(std::move(call));
      QCOMPARE(answer.object().value(QStringLiteral("ok")), QJsonValue(true));
      const QList<RecordedRequest> arrived = fake_->requestsTo(verb, QStringLiteral("/api/new"));
      QCOMPARE(arrived.size(), 1);
      // A followed redirect must still be signed in: the second request carries the same bearer
      // token as the first.
      QCOMPARE(arrived.first().header(QStringLiteral("Authorization")),
               QStringLiteral("Bearer ") + token);
      return;
    }
    const auto failure = failureOf<RequestFailure>(std::move(call));
    // The failure describes the request the caller made, not the address it was redirected to.
    QCOMPARE(failure.request().path, QStringLiteral("/old"));
    QCOMPARE(fake_->requestsTo(verb, QStringLiteral("/api/old")).size(), 1);
    // Neither foreign service may see a request at all, since one would carry the bearer token to
    // another origin.
    QVERIFY(otherAddress.requests().isEmpty());
    QVERIFY(otherPort.requests().isEmpty());
    QVERIFY(fake_->requestsTo(verb, QStringLiteral("/api/new")).isEmpty());
  }

  void droppedBeforeTheAnswerIsNeverAWriteSentTwice_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("withBody");
    // An upper bound and not an exact count, because a read may arrive once or twice. For writes
    // the bound of 1 leaves no room for a resend.
    QTest::addColumn<int>("mostArrivals");
    QTest::newRow("POST") << "POST" << true << 1;
    // A POST without a body gets its own row, so that the rule against resending is shown not to
    // depend on there being a body.
    QTest::newRow("POST without body") << "POST" << false << 1;
    QTest::newRow("PUT") << "PUT" << true << 1;
    QTest::newRow("PATCH") << "PATCH" << true << 1;
    QTest::newRow("DELETE") << "DELETE" << false << 1;
    // A read may go out once more: that is harmless, and QtNetwork does it.
    QTest::newRow("GET") << "GET" << false << 2;
  }
  void droppedBeforeTheAnswerIsNeverAWriteSentTwice() {
    QFETCH(QString, verb);
    QFETCH(bool, withBody);
    QFETCH(int, mostArrivals);
    // The service reads the whole request (and may have carried it out), then the
    // connection drops before any answer.
    fake_->on(verb, QStringLiteral("/api/reports")).drop();
    // Built by hand and passed to send, because the verb comes from the row and the convenience
    // methods each fix one. The body stays unset in rows without one.
    HttpRequest request;
    request.method = verb;
    request.path = QStringLiteral("/reports");
    if (withBody) {
      request.body = QJsonObject{{QStringLiteral("text"), QStringLiteral("No imprime")}};
    }
    const auto failure = failureOf<RequestFailure>(clientOnFake()->send(request));

    const qsizetype arrivals = fake_->requestsTo(verb, QStringLiteral("/api/reports")).size();
    // At least one arrival shows that the service did receive the request, so the failure comes
    // from the drop and not from a connection that was never made.
    QVERIFY2(arrivals >= 1 && arrivals <= mostArrivals, qPrintable(QString::number(arrivals)));
    QCOMPARE(failure.kind(), Kind::connectionError);
    QVERIFY(!failure.response().has_value());
    QCOMPARE(extractErrorMessage(failure), QStringLiteral("Sin conexión. Revisá tu internet."));
  }

  void writesStillGoOutOneAfterAnother() {
    fake_->on(QStringLiteral("POST"), QStringLiteral("/api/x")).reply(201, QJsonObject{});
    const auto client = clientOnFake();
    // The counterpart of the test above: whatever prevents a resend must not block later writes.
    // Each post finishes before the next starts, and the single scripted reply answers all three.
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(runTask(client->post(QStringLiteral("/x"), QJsonObject{{QStringLiteral("n"), i}}))
                   .statusCode,
               201);
    }
    const QList<RecordedRequest> sent = fake_->requestsTo(QStringLiteral("POST"), "/api/x");
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.last().jsonObject().value(QStringLiteral("n")), QJsonValue(2));
  }

  void textFormCarriesNoCredentials() {
    // The service echoes the submitted input back, as validation errors often do, so secrets could
    // reach the failure's text through the answer as well as through the request.
    fake_->next().reply(
        422,
        QJsonObject{
            {QStringLiteral("detail"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("msg"), QStringLiteral("bad club")},
                 {QStringLiteral("input"),
                  QJsonObject{{QStringLiteral("password"), QStringLiteral("hunter2")},
                              {QStringLiteral("refresh_token"), QStringLiteral("rt-secret")}}}}}}});
    RequestOptions options;
    options.query = {{QStringLiteral("invite"), QStringLiteral("query-secret")}};
    options.headers.set(QStringLiteral("X-Club-Key"), QStringLiteral("header-secret"));
    const auto failure = failureOf<RequestFailure>(
        clientOnFake(QStringLiteral("token-secret"))
            ->post(QStringLiteral("/auth/club-login"),
                   QJsonObject{{QStringLiteral("club"), QStringLiteral("body-secret")},
                               {QStringLiteral("password"), QStringLiteral("hunter2")}},
                   options));
    // what() and text() must agree, so that logging the exception by either route gives the same
    // redacted string.
    const QString text = QString::fromUtf8(failure.what());
    QCOMPARE(failure.text(), text);
    // The list includes "invite", the name of a query parameter, and "Bearer": the query and the
    // authorization header are to be left out altogether, not just their values masked.
    for (const char *secret : {"token-secret", "query-secret", "header-secret", "body-secret",
                               "hunter2", "rt-secret", "Bearer", "invite"}) {
      QVERIFY2(!text.contains(QLatin1String(secret)), qPrintable(text));
    }
    // The text must remain useful for diagnosis: kind, method, path, status and the service's own
    // message survive the redaction.
    for (const char *part : {"badResponse", "POST", "/auth/club-login", "422", "bad club"}) {
      QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
    }
  }

  void tokensEchoedUnderAnyKeyNeverReachALogLine_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("bearer token echoed") << "bearer";
    QTest::newRow("refresh token sent in the body, echoed") << "refresh body";
    QTest::newRow("token from an earlier answer, echoed elsewhere") << "earlier answer";
  }
  void tokensEchoedUnderAnyKeyNeverReachALogLine() {
    QFETCH(QString, situation);
    // Known secrets are kept for the whole process and all rows use the same token. Without this,
    // a later row could pass because an earlier one had already made the token known.
    LogRedaction::forgetSecrets();
    const QString token = QStringLiteral("tok.echoed.9f2c41d7e0");
    std::optional<QString> bearer;
    HttpRequest request;
    request.method = QStringLiteral("POST");
    request.path = QStringLiteral("/auth/refresh");
    if (situation == QLatin1String("bearer")) {
      bearer = token;
      request.path = QStringLiteral("/clubs/7/courts");
    } else if (situation == QLatin1String("refresh body")) {
      // The request has no bearer in this row, so the token can only become known from the
      // refresh_token field of the body being sent.
      request.body = QJsonObject{{QStringLiteral("refresh_token"), token}};
    } else {
      fake_->on(QStringLiteral("POST"), QStringLiteral("/api/auth/club-login"))
          .reply(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("acc.other.1")},
                                  {QStringLiteral("refresh_token"), token}});
      // The token is learned from this answer. The failing request goes out through a different
      // client that has no token, so what is known must be shared between clients.
      runTask(clientOnFake()->post(QStringLiteral("/auth/club-login"), QJsonObject{}));
      request.path = QStringLiteral("/clubs/7/courts");
    }
    // The token comes back under "input", a key that does not sound secret, and inside the longer
    // string "was " plus the token. Masking must therefore go by value, and also match within a
    // string.
    fake_->on(QStringLiteral("POST"), QStringLiteral("/api") + request.path)
        .reply(422,
               QJsonObject{
                   {QStringLiteral("detail"),
                    QJsonArray{QJsonObject{
                        {QStringLiteral("loc"), QJsonArray{QStringLiteral("body")}},
                        {QStringLiteral("input"), token},
                        {QStringLiteral("ctx"), QJsonObject{{QStringLiteral("seen"),
                                                             QStringLiteral("was ") + token}}}}}}});
    const auto failure = failureOf<RequestFailure>(clientOnFake(bearer)->send(request));

    // The capture is set up first and the filter second. The raw token logged below comes out
    // masked, so the captured lines are those that have passed through the filter.
    LogCapture capture;
    LogRedaction::installMessageFilter();
    qDebug().noquote() << "[AuthRefresh] refresh failed:" << failure.text();
    // This line never goes through a RequestFailure, so it checks the message filter itself and
    // not the failure's own redaction.
    qDebug().noquote() << "[Auth] raw" << token;
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines) {
      QVERIFY2(!line.contains(token), qPrintable(line));
      // The mask must take the token's place. Checking just for the token's absence would also
      // accept a line that had lost its content.
      QVERIFY2(line.contains(LogRedaction::mask), qPrintable(line));
    }
    QVERIFY2(!failure.text().contains(token), qPrintable(failure.text()));
    QVERIFY(failure.text().contains(QLatin1String("422")));
  }

  void textFormShortensLongBodiesAndHidesSignedQueries() {
    fake_->next().reply(500, QByteArray(5000, 'x'), "text/plain");
    const auto failure = failureOf<RequestFailure>(
        buildHttpClient(QString(), std::nullopt)
            ->get(fake_->url(QStringLiteral("/files/doc.pdf?signature=sig-secret"))));
    const QString text = failure.text();
    // The body alone is 5000 characters, so staying below 600 requires cutting it. The file path
    // must still be readable, while the signature in the query must not appear.
    QVERIFY2(text.size() < 600, qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("sig-secret")));
    QVERIFY(text.contains(QLatin1String("/files/doc.pdf")));
  }

  void clientLetGoKeepsServingItsRequests() {
    // The delay of 50 ms keeps the answer outstanding while the test gives up its client.
    fake_->next()
        .reply(200, QJsonObject{{QStringLiteral("ok"), true}})
        .after(std::chrono::milliseconds(50));
    auto client = clientOnFake();
    PendingTask<HttpResponse> pending(client->get(QStringLiteral("/x")));
    // Drops the test's own reference with the request still running. The pending task must keep
    // alive whatever it needs, so callers may let go of a client without waiting for its requests.
    client.reset();
    QTRY_VERIFY(pending.isDone());
    QCOMPARE(pending.value().object().value(QStringLiteral("ok")), QJsonValue(true));
  }
};

QTEST_MAIN(TestHttpClient)
#include "test_http_client.moc"
