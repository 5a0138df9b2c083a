#include "demo_data.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimeZone>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The content type is always JSON, even for requests without a body. The upload tests need
// application/octet-stream and therefore build their own headers.
Headers bearer(const QString &token) {
  return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}

// Keeps the order of the answer, so comparing two of these lists checks order as well as content.
// An item without a string id gives an empty string instead of being skipped, so the sizes still
// match.
QStringList idsOf(const QJsonArray &items) {
  QStringList ids;
  for (const QJsonValue &item : items)
    ids.append(item["id"].toString());
  return ids;
}

} // namespace

class TestStandinDeclared : public QObject {
  Q_OBJECT

private slots:
  // An unknown path must give 404, while a known path with a verb it lacks must give 405. The last
  // row expects 200, so a server that refused everything would not pass.
  void onlyDeclaredPathsAnswer_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("undeclared under a club")
        << QByteArray("GET") << "/api/clubs/club-demo/gadgets" << 404;
    QTest::newRow("undeclared item of a club")
        << QByteArray("GET") << "/api/clubs/club-demo/gadgets/7" << 404;
    QTest::newRow("undeclared area") << QByteArray("GET") << "/api/inventory" << 404;
    QTest::newRow("a collection's missing verb")
        << QByteArray("DELETE") << "/api/clubs/club-demo/courts" << 405;
    QTest::newRow("a document's missing verb")
        << QByteArray("DELETE") << "/api/clubs/club-demo/policy" << 405;
    QTest::newRow("an action's missing verb")
        << QByteArray("GET") << "/api/users/me/notifications/read" << 405;
    QTest::newRow("a declared read") << QByteArray("GET") << "/api/clubs/club-demo/courts" << 200;
  }
  void onlyDeclaredPathsAnswer() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    StandinFixture fixture;
    // Sent with a valid token, so a refusal comes from the path or verb and not from a missing
    // sign-in.
    const StandinReply reply = fixture.client.send(method, path, {}, bearer(fixture.demoToken()));
    QCOMPARE(reply.status, status);
    // A refusal must also explain itself; the successful row has no detail to look for.
    if (status != 200)
      QVERIFY(!reply.detail().isEmpty());
  }

  // A coach of Club Demo reads its data but changes nothing; the club's admin changes it.
  void membersReadManagersWrite_data() {
    // The last two columns are the statuses expected for the same request, sent first as the coach
    // and then as the admin.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("coach");
    QTest::addColumn<int>("admin");
    const QJsonObject none;
    QTest::newRow("read the club")
        << QByteArray("GET") << "/api/clubs/club-demo" << none << 200 << 200;
    QTest::newRow("read the policy")
        << QByteArray("GET") << "/api/clubs/club-demo/policy" << none << 200 << 200;
    QTest::newRow("read the courts")
        << QByteArray("GET") << "/api/clubs/club-demo/courts" << none << 200 << 200;
    QTest::newRow("change the policy") << QByteArray("PUT") << "/api/clubs/club-demo/policy"
                                       << QJsonObject{{"cancellation_cutoff_minutes", 60},
                                                      {"allow_late_cancel", true},
                                                      {"booking_deposit_cents", 0},
                                                      {"booking_currency", "ARS"},
                                                      {"payment_mode", "cash_only"},
                                                      {"deposit_type", "fixed"},
                                                      {"deposit_percent", 30}}
                                       << 403 << 200;
    QTest::newRow("hide the club") << QByteArray("PATCH") << "/api/clubs/club-demo/visibility"
                                   << QJsonObject{{"is_visible", false}} << 403 << 200;
    QTest::newRow("add a court") << QByteArray("POST") << "/api/clubs/club-demo/courts"
                                 << QJsonObject{{"name", "Cancha 5"}} << 403 << 201;
    // The admin's 204 needs a price rule with this id in the data the fixture starts with.
    QTest::newRow("remove a price")
        << QByteArray("DELETE") << "/api/clubs/club-demo/pricing-rules/club-demo-rule-0" << none
        << 403 << 204;
  }
  void membersReadManagersWrite() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, coach);
    QFETCH(int, admin);
    StandinFixture fixture;
    // The read and delete rows carry an empty object. It is turned into no bytes at all, as it
    // would otherwise be sent as an empty JSON object.
    const QByteArray bytes = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson();
    // The coach goes first because both requests hit the same server. If the admin went first, the
    // price would already be removed when the coach tried, and the refusal would no longer be
    // tested on an existing item.
    const StandinReply asCoach =
        fixture.client.send(method, path, bytes, bearer(fixture.tokenFor(demo::coachEmail)));
    QCOMPARE(asCoach.status, coach);
    if (coach == 403)
      QVERIFY(!asCoach.detail().isEmpty());
    const StandinReply asAdmin =
        fixture.client.send(method, path, bytes, bearer(fixture.demoToken()));
    QCOMPARE(asAdmin.status, admin);
  }

  // The columns from and count say which slice of the full list of 8 players the query must
  // return. With limit=4&offset=6 just positions 6 and 7 are left, so count is 2; with offset=5
  // alone the rest of the list follows, 8 - 5 = 3.
  void limitAndOffsetPageACollection_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::newRow("first page") << "limit=2&offset=0" << 0 << 2;
    QTest::newRow("second page") << "limit=2&offset=2" << 2 << 2;
    QTest::newRow("last, short page") << "limit=4&offset=6" << 6 << 2;
    // An offset beyond the end is answered with 200 and an empty list, not with an error. Here
    // from is the list's size, so the expected slice is empty too.
    QTest::newRow("past the end") << "limit=2&offset=50" << 8 << 0;
    QTest::newRow("offset alone") << "offset=5" << 5 << 3;
  }
  void limitAndOffsetPageACollection() {
    QFETCH(QString, query);
    QFETCH(int, from);
    QFETCH(int, count);
    StandinFixture fixture;
    const QString token = fixture.demoToken();
    // The unpaged answer is the reference for both content and order; the pages are compared with
    // slices of it.
    const QStringList all = idsOf(fixture.client.get("/api/players", token).json().toArray());
    // The rows' numbers hold for 8 players only, so a change in the data fails here and not in a
    // confusing slice comparison.
    QCOMPARE(all.size(), 8);
    const StandinReply page = fixture.client.get("/api/players?" + query, token);
    QCOMPARE(page.status, 200);
    QCOMPARE(idsOf(page.json().toArray()), all.mid(from, count));
  }

  // A negative number and a non-number are both refused with 422 instead of being ignored or
  // clamped.
  void pagingRefusesWhatIsNotACount() {
    StandinFixture fixture;
    const QString token = fixture.demoToken();
    QCOMPARE(fixture.client.get("/api/players?limit=-1", token).status, 422);
    QCOMPARE(fixture.client.get("/api/players?offset=x", token).status, 422);
  }

  void queriesFilterWhereTheServiceFilters() {
    StandinFixture fixture;
    const QString token = fixture.demoToken();
    // The query is the percent-encoded UTF-8 form of "gómez", so this also checks that the server
    // decodes it before matching the accented letter.
    const QJsonArray found =
        fixture.client.get("/api/players?q=g%C3%B3mez", token).json().toArray();
    QCOMPARE(idsOf(found), QStringList{"player-1"});
    QCOMPARE(fixture.client.get("/api/players?city=City%20Bell", token).json().toArray().size(), 1);

    const QString bookings = "/api/clubs/club-demo/bookings";
    const QJsonArray every = fixture.client.get(bookings, token).json().toArray();
    // The counts below add up to this: 7 bookings today and 10 from tomorrow on make 17, so none
    // lies before today. Of those 10, 4 are tomorrow and 6 come later.
    QCOMPARE(every.size(), 17);
    // Days are the club's own.
    const QDate clubToday =
        QDateTime::currentDateTimeUtc()
            .toTimeZone(QTimeZone(QByteArrayLiteral("America/Argentina/Buenos_Aires")))
            .date();
    // The date is taken in the club's zone because it can differ from the UTC date. Buenos Aires
    // is three hours behind UTC, so at 01:00 UTC it is still 22:00 of the day before there, and
    // bounds built from the UTC date would be one day off.
    const QString today = clubToday.toString(Qt::ISODate);
    const QString tomorrow = clubToday.addDays(1).toString(Qt::ISODate);
    QCOMPARE(fixture.client.get(bookings + "?status=cancelled", token).json().toArray().size(), 2);
    // A day as a bound takes that whole day in; the fixed slots go on in the weeks after.
    QCOMPARE(fixture.client.get(bookings + "?from_date=" + tomorrow, token).json().toArray().size(),
             10);
    // Both bounds name the same day and still find its bookings, so the upper bound reaches to the
    // end of the day and not just to its first moment.
    QCOMPARE(fixture.client.get(bookings + "?from_date=" + today + "&to_date=" + today, token)
                 .json()
                 .toArray()
                 .size(),
             7);
    QCOMPARE(fixture.client.get(bookings + "?from_date=" + tomorrow + "&to_date=" + tomorrow, token)
                 .json()
                 .toArray()
                 .size(),
             4);
  }

  // Compares the lists of two accounts on one server, then marks ids of both as read with the
  // admin's token to see that only the admin's own list changes.
  void notificationsBelongToTheirAccount() {
    StandinFixture fixture;
    const QString admin = fixture.demoToken();
    const QString coach = fixture.tokenFor(demo::coachEmail);
    const QString path = "/api/users/me/notifications";
    const QStringList adminIds = idsOf(fixture.client.get(path, admin).json().toArray());
    const QStringList coachIds = idsOf(fixture.client.get(path, coach).json().toArray());
    // One of the admin's four is about another club the account works for.
    QCOMPARE(adminIds.size(), 4);
    // Also guards the calls to coachIds.first() below, which need a list that is not empty.
    QCOMPARE(coachIds.size(), 1);
    QVERIFY(!adminIds.contains(coachIds.first()));
    // Three of the admin's four are unread; unread_only=false must act like no filter and give all
    // four.
    QCOMPARE(fixture.client.get(path + "?unread_only=true", admin).json().toArray().size(), 3);
    QCOMPARE(fixture.client.get(path + "?unread_only=false", admin).json().toArray().size(), 4);

    // Marking another account's notification changes nothing of it.
    const StandinReply marked = fixture.client.sendJson(
        "POST", path + "/read", QJsonObject{{"ids", QJsonArray{adminIds.last(), coachIds.first()}}},
        admin);
    // The foreign id is passed over in silence: the request as a whole still succeeds.
    QCOMPARE(marked.status, 204);
    // Down from 3 to 2, which needs adminIds.last() to be unread at the start. The coach's single
    // notification must still be unread afterwards.
    QCOMPARE(fixture.client.get(path + "?unread_only=true", admin).json().toArray().size(), 2);
    QCOMPARE(fixture.client.get(path + "?unread_only=true", coach).json().toArray().size(), 1);
  }

  // Checks the refusals first and the ids afterwards on the same server, so it also shows that a
  // refused creation uses up no number.
  void createdItemsAreValidatedAndGetStableIds() {
    const auto create = [](StandinFixture &fixture, const QJsonObject &court) {
      return fixture.client.sendJson("POST", "/api/clubs/club-demo/courts", court,
                                     fixture.demoToken());
    };
    StandinFixture first;
    // The three refusals cover a missing name, a name of the wrong type, and an optional key of
    // the wrong type beside a valid name.
    QCOMPARE(create(first, QJsonObject{{"is_covered", true}}).status, 422);
    QCOMPARE(create(first, QJsonObject{{"name", 5}}).status, 422);
    QCOMPARE(create(first, QJsonObject{{"name", "Cancha 5"}, {"is_covered", "sí"}}).status, 422);
    // The name alone is enough. Despite the three refused attempts the id ends in 5, and the next
    // court gets 6.
    const StandinReply made = create(first, QJsonObject{{"name", "Cancha 5"}});
    QCOMPARE(made.status, 201);
    QCOMPARE(made.object()["id"].toString(), QStringLiteral("club-demo-court-5"));
    QCOMPARE(create(first, QJsonObject{{"name", "Cancha 6"}}).object()["id"].toString(),
             QStringLiteral("club-demo-court-6"));

    // Another run makes the same ids.
    StandinFixture second;
    QCOMPARE(create(second, QJsonObject{{"name", "Cancha 5"}}).object()["id"].toString(),
             QStringLiteral("club-demo-court-5"));
  }

  // Compares whole objects and not just the changed key, so a key that the update dropped, reset
  // or added would be noticed.
  void aPartialUpdateKeepsTheOtherKeys() {
    StandinFixture fixture;
    const QString token = fixture.demoToken();
    const QString court = "/api/clubs/club-demo/courts/club-demo-court-2";
    const QJsonObject before = fixture.client.get(court, token).object();
    const StandinReply patched =
        fixture.client.sendJson("PATCH", court, QJsonObject{{"is_covered", false}}, token);
    QCOMPARE(patched.status, 200);
    QJsonObject expected = before;
    expected.insert("is_covered", false);
    QCOMPARE(patched.object(), expected);
    // Read again, because the answer to PATCH alone would not prove that the change was stored.
    QCOMPARE(fixture.client.get(court, token).object(), expected);
    // A mistyped value changes nothing.
    QCOMPARE(fixture.client.sendJson("PATCH", court, QJsonObject{{"name", 3}}, token).status, 422);
    QCOMPARE(fixture.client.get(court, token).object(), expected);
  }

  // The answer comes before the body was sent: the stand-in did not wait to read it.
  void aBodyOverTheCapIsRefusedUnread() {
    // Uses the fixture's default body limit and a raw socket, which can announce a body without
    // ever sending it whole.
    StandinFixture fixture;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, fixture.server->port());
    QVERIFY(socket.waitForConnected(5000));
    // Announces 20 * 1024 * 1024 + 1 = 20971521 bytes, one more than 20 MiB, but sends just 1024
    // of them. A server that waited for the rest would never answer, and the wait below would time
    // out.
    socket.write("POST /api/clubs/club-demo/logo/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Authorization: Bearer " +
                 fixture.demoToken().toUtf8() +
                 "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(20 * 1024 * 1024 + 1) + "\r\n\r\n" + QByteArray(1024, 'x'));
    QByteArray answer;
    // The expression is evaluated repeatedly, so each pass appends what has arrived to what is
    // already there. The closing brace marks the end of the JSON body.
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("}"), 10000);
    QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
    // The 4 skips the blank line "\r\n\r\n" that ends the headers.
    const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    QVERIFY(!QJsonDocument::fromJson(body).object().value("detail").toString().isEmpty());
  }

  // Written to a raw socket so that the Content-Length text reaches the server exactly as the row
  // gives it.
  void aMalformedLengthIsABadRequest() {
    QFETCH(QByteArray, length);
    StandinFixture fixture;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, fixture.server->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("POST /api/auth/club-login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                 length + "\r\n\r\n{}");
    QByteArray answer;
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("}"), 10000);
    QVERIFY2(answer.startsWith("HTTP/1.1 400"), answer.constData());
  }
  // The rows hold text that a lenient number parser might accept in part or in another notation,
  // such as 12 out of "12abc" or 1000 for "1e3".
  void aMalformedLengthIsABadRequest_data() {
    QTest::addColumn<QByteArray>("length");
    QTest::newRow("negative") << QByteArray("-1");
    QTest::newRow("letters") << QByteArray("12abc");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("empty") << QByteArray("");
  }

  // Large bodies are read one at a time: a second one declared while the first is being sent
  // is refused before any of it is read; once the first was answered, it goes through.
  void largeBodiesAreReadOneAtATime() {
    // The small limit still leaves room for the 3000-byte uploads, so the refusal below cannot be
    // about size.
    StandinFixture fixture(
        StandinOptions{.bodyLimitBytes = 4096, .passwordKeyRounds = cheapPasswordKeyRounds});
    const QString token = fixture.demoToken();
    const QByteArray head = "POST /api/clubs/club-demo/logo/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Authorization: Bearer " +
                            token.toUtf8() +
                            "\r\nContent-Type: application/octet-stream\r\nContent-Length: 3000"
                            "\r\n\r\n";
    // The 8 signature bytes and 2992 more make exactly the 3000 announced in the head above.
    const QByteArray image = "\x89PNG\r\n\x1a\n" + QByteArray(2992, 'x');
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, fixture.server->port());
    QVERIFY(first.waitForConnected(5000));
    first.write(head + image.left(100)); // the rest of the body is held back
    // Answered after the first head arrived, so the first body is being read by then.
    QCOMPARE(fixture.client.get("/health").status, 200);
    const Headers headers{{"Authorization", "Bearer " + token.toUtf8()},
                          {"Content-Type", "application/octet-stream"}};
    // The first upload still lacks 2900 bytes here, so this one must get 503 although it is
    // complete and within the limit.
    QCOMPARE(fixture.client.send("POST", "/api/clubs/club-demo/logo/upload", image, headers).status,
             503);
    // Sends the missing 2900 bytes, which completes the first request.
    first.write(image.mid(100));
    QByteArray answer;
    QTRY_VERIFY_WITH_TIMEOUT((answer += first.readAll()).contains("}"), 10000);
    QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
    first.close();
    // Each retry sends the whole upload again, so a 503 shortly after the first answer is
    // tolerated as long as one attempt succeeds within the time.
    QTRY_COMPARE_WITH_TIMEOUT(
        fixture.client.send("POST", "/api/clubs/club-demo/logo/upload", image, headers).status, 200,
        10000);
  }

  void aBodyWithinTheCapGoesThrough() {
    StandinFixture fixture(
        StandinOptions{.bodyLimitBytes = 4096, .passwordKeyRounds = cheapPasswordKeyRounds});
    const QString token = fixture.demoToken();
    // 8 + 4000 = 4008 bytes, below the limit of 4096.
    const QByteArray image = "\x89PNG\r\n\x1a\n" + QByteArray(4000, 'x');
    const Headers headers{{"Authorization", "Bearer " + token.toUtf8()},
                          {"Content-Type", "application/octet-stream"}};
    QCOMPARE(fixture.client.send("POST", "/api/clubs/club-demo/logo/upload", image, headers).status,
             200);
    // 97 bytes more make 4105, which is 9 over the limit.
    QCOMPARE(
        fixture.client
            .send("POST", "/api/clubs/club-demo/logo/upload", image + QByteArray(97, 'x'), headers)
            .status,
        413);
  }
};

// The tests need an event loop for their sockets but no window, so the main function without a GUI
// is enough. The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStandinDeclared)
#include "test_standin_declared.moc"
