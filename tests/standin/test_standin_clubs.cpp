#include "demo_data.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The JSON types the shape tables can ask for. OptionalText accepts a string or an explicit null;
// the other kinds refuse null.
enum class Kind { Text, OptionalText, Bool, Integer, TextList, UtcTime };

// Tells whether a JSON value is of the given kind. The switch has no default, so a compiler that
// warns about unhandled enumerators can point at a new Kind that was not added here; the final
// return covers values outside the enum.
bool hasKind(const QJsonValue &value, Kind kind) {
  switch (kind) {
  case Kind::Text:
    return value.isString();
  case Kind::OptionalText:
    return value.isString() || value.isNull();
  case Kind::Bool:
    return value.isBool();
  case Kind::Integer:
    // JSON has a single number type, so isDouble alone would let 10.5 through. The conversion to
    // CBOR turns a number without a fraction into an integer: 180 passes, 10.5 stays a double and
    // fails.
    return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
  case Kind::TextList:
    // toArray gives an empty array for a value that is not one, so the loop is then skipped and
    // the isArray check after it decides. An empty list passes as a TextList.
    for (const QJsonValue &item : value.toArray()) {
      if (!item.isString())
        return false;
    }
    return value.isArray();
  case Kind::UtcTime:
    // The trailing Z is required on top of a valid ISO date, because the parser also takes times
    // without a zone or with an offset. A time ending in +00:00 is therefore refused although it
    // names the same instant.
    return value.isString() && value.toString().endsWith(QLatin1Char('Z')) &&
           QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid();
  }
  return false;
}

// Checks that the object has exactly these keys, each of its kind.
void verifyShape(const QJsonObject &object, const QList<QPair<QString, Kind>> &shape) {
  QStringList expected;
  for (const auto &[key, kind] : shape) {
    expected.append(key);
    QVERIFY2(object.contains(key), qPrintable(QStringLiteral("missing ") + key));
    QVERIFY2(hasKind(object.value(key), kind), qPrintable(QStringLiteral("wrong type of ") + key));
  }
  // Both lists are sorted, so the order of a shape table does not matter. Since the loop has
  // already found the expected keys, this comparison is what catches extra ones. A key listed
  // twice in a shape would make the lists differ.
  expected.sort();
  QStringList keys = object.keys();
  keys.sort();
  QCOMPARE(keys, expected);
}

// The keys of a club as the API answers it, used for reads as well as for the replies to club
// writes. Because verifyShape refuses unknown keys, a field added to the club reply has to be
// added here too, and a payment token echoed in it would fail the test.
const QList<QPair<QString, Kind>> clubShape{{"id", Kind::Text},
                                            {"name", Kind::Text},
                                            {"city", Kind::Text},
                                            {"timezone", Kind::Text},
                                            {"instagram", Kind::OptionalText},
                                            {"facebook", Kind::OptionalText},
                                            {"whatsapp", Kind::OptionalText},
                                            {"logo_url", Kind::OptionalText},
                                            {"icon_url", Kind::OptionalText},
                                            {"brand_colors", Kind::TextList},
                                            {"onboarding_completed", Kind::Bool},
                                            {"verification_status", Kind::Text},
                                            {"is_visible", Kind::Bool},
                                            {"class_cancellation_hours", Kind::Integer},
                                            {"created_at", Kind::UtcTime}};

// A policy body that the server is expected to accept. It leaves out club_id, which the reply
// adds, so policyRoundTrips inserts that key before comparing. Amounts are in cents: 500000 stands
// for 5000.00 in the booking currency.
const QJsonObject validPolicy{{"cancellation_cutoff_minutes", 180},
                              {"allow_late_cancel", true},
                              {"booking_deposit_cents", 500000},
                              {"booking_currency", "ARS"},
                              {"payment_mode", "cash_with_deposit"},
                              {"deposit_type", "percent"},
                              {"deposit_percent", 40}};

// Twelve bytes that begin with the PNG signature, enough for the type to be recognised though not
// a complete image. The lengths are given explicitly because the second literal starts with a zero
// byte: without the 4 it would be read as an empty string.
QByteArray pngBytes() {
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("\x00\x01\x02\xff", 4);
}

} // namespace

// QtTest runs the private slots as tests, in the order declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name without the ending, which
// then runs once per row, here with a new fixture each time.
class TestStandinClubs : public QObject {
  Q_OBJECT

private slots:
  void demoClubsHaveTheClubShape_data();
  void demoClubsHaveTheClubShape();
  void clubWritesAnswerTheUpdatedClub_data();
  void clubWritesAnswerTheUpdatedClub();
  void clubWritesRefuseBadBodies_data();
  void clubWritesRefuseBadBodies();
  void policyRoundTrips();
  void uploadedLogoIsServedWithoutToken();
  void deletingTheIconClearsIt();
  void paymentProviderNeverAnswersItsAccessToken();
  void transferAndWhatsappSettingsRoundTrip();
  void whatsappTestAndSignupAnswerTheirKeys();
  void createClubGivesTheCreatorAnAdminRole();
  void deleteClubRemovesItAndItsRoles();
  void problemReportIsStored();
  void collectionsHaveTheOrdinaryRestMeaning();
  void demoCourtsScheduleAndPricesHaveTheirShapes();
};

// One row per demo club, chosen to differ in both state fields: the first has finished onboarding
// and is verified, the second has done neither. A server that answered constants for these fields
// would fail one of the rows.
void TestStandinClubs::demoClubsHaveTheClubShape_data() {
  QTest::addColumn<QString>("clubName");
  QTest::addColumn<QString>("password");
  QTest::addColumn<bool>("onboarded");
  QTest::addColumn<QString>("verification");
  QTest::newRow("Club Demo") << demo::demoClubName << demo::demoClubPassword << true
                             << QStringLiteral("verified");
  QTest::newRow("Club Nuevo") << demo::newClubName << demo::newClubPassword << false
                              << QStringLiteral("pending");
}

// Logs in with the row's name and password, then reads the club whose id came back with the token.
// The id is not written into the table, so the test also ties the login reply to the right club.
void TestStandinClubs::demoClubsHaveTheClubShape() {
  QFETCH(QString, clubName);
  QFETCH(QString, password);
  QFETCH(bool, onboarded);
  QFETCH(QString, verification);
  StandinFixture fixture;
  const QJsonObject token = fixture.login(clubName, password);

  const StandinReply reply = fixture.client.get("/api/clubs/" + token["club_id"].toString(),
                                                token["access_token"].toString());

  QCOMPARE(reply.status, 200);
  // Only the start is compared, which leaves room for a parameter such as a charset after the
  // media type.
  QVERIFY(reply.contentType.startsWith("application/json"));
  const QJsonObject club = reply.object();
  verifyShape(club, clubShape);
  QCOMPARE(club.value("name").toString(), clubName);
  QCOMPARE(club.value("onboarding_completed").toBool(), onboarded);
  QCOMPARE(club.value("verification_status").toString(), verification);
}

// Each row is one write: the method, the path after the club id, the body, and one key of the club
// with the value it must have afterwards. The expected column is a QJsonValue so that booleans,
// texts and lists fit in the same table.
void TestStandinClubs::clubWritesAnswerTheUpdatedClub_data() {
  QTest::addColumn<QByteArray>("method");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QJsonObject>("body");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QJsonValue>("expected");

  // The new club starts with onboarding_completed false, as the shape test above shows, so finding
  // true here proves that the request changed it.
  QTest::newRow("onboarding, cash only") << QByteArray("PUT") << "/onboarding"
                                         << QJsonObject{{"instagram", "@nuevo"},
                                                        {"facebook", QJsonValue::Null},
                                                        {"whatsapp", QJsonValue::Null},
                                                        {"payment_mode", "cash_only"}}
                                         << "onboarding_completed" << QJsonValue(true);
  // This body also carries payment credentials and a deposit, which are no part of the club
  // object. The exact key check on the reply therefore fails if any of them is sent back with the
  // club.
  QTest::newRow("onboarding keeps the social links")
      << QByteArray("PUT") << "/onboarding"
      << QJsonObject{{"instagram", "@nuevo"},
                     {"facebook", QJsonValue::Null},
                     {"whatsapp", "351555"},
                     {"payment_mode", "mp_only"},
                     {"mp_access_token", "APP_USR-secret"},
                     {"mp_public_key", "APP_USR-public"},
                     {"booking_deposit_cents", 100000}}
      << "whatsapp" << QJsonValue("351555");
  QTest::newRow("hide") << QByteArray("PATCH") << "/visibility"
                        << QJsonObject{{"is_visible", false}} << "is_visible" << QJsonValue(false);
  QTest::newRow("brand colours") << QByteArray("PUT") << "/brand-colors"
                                 << QJsonObject{{"brand_colors", QJsonArray{"#112233", "#AABBCC"}}}
                                 << "brand_colors" << QJsonValue(QJsonArray{"#112233", "#AABBCC"});
  QTest::newRow("logo address") << QByteArray("PUT") << "/logo/url"
                                << QJsonObject{{"logo_url", "https://x.test/l.png"}} << "logo_url"
                                << QJsonValue("https://x.test/l.png");
  QTest::newRow("icon address") << QByteArray("PUT") << "/icon/url"
                                << QJsonObject{{"icon_url", "https://x.test/i.png"}} << "icon_url"
                                << QJsonValue("https://x.test/i.png");
  // The empty suffix addresses the club itself rather than one of its sub-resources.
  QTest::newRow("club data") << QByteArray("PUT") << ""
                             << QJsonObject{{"name", "Club Nuevo Norte"},
                                            {"city", "Salta"},
                                            {"timezone", "America/Argentina/Salta"}}
                             << "timezone" << QJsonValue("America/Argentina/Salta");
}

// Sends the row's body to the new club and expects the whole updated club in the reply, whichever
// part was written. Comparing QJsonValue objects checks the type as well: the text "false" would
// not equal the boolean false.
void TestStandinClubs::clubWritesAnswerTheUpdatedClub() {
  QFETCH(QByteArray, method);
  QFETCH(QString, suffix);
  QFETCH(QJsonObject, body);
  QFETCH(QString, key);
  QFETCH(QJsonValue, expected);
  StandinFixture fixture;
  const QString token = fixture.newClubToken();

  const StandinReply reply =
      fixture.client.sendJson(method, "/api/clubs/club-nuevo" + suffix, body, token);

  QCOMPARE(reply.status, 200);
  verifyShape(reply.object(), clubShape);
  QCOMPARE(reply.object().value(key), expected);
  // A separate read shows that the change was stored and not merely echoed in the reply to the
  // write.
  QCOMPARE(fixture.client.get("/api/clubs/club-nuevo", token).object().value(key), expected);
}

// Bodies are raw bytes here, not QJsonObject as in the table above, since several rows hold text
// that is not valid JSON and could not be built as an object. The other rows parse correctly but
// break one rule on type, presence or content.
void TestStandinClubs::clubWritesRefuseBadBodies_data() {
  QTest::addColumn<QByteArray>("method");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QByteArray>("body");

  QTest::newRow("malformed JSON, policy")
      << QByteArray("PUT") << "/policy" << QByteArray("{\"a\":");
  QTest::newRow("malformed JSON, onboarding")
      << QByteArray("PUT") << "/onboarding" << QByteArray("not json");
  QTest::newRow("malformed JSON, visibility")
      << QByteArray("PATCH") << "/visibility" << QByteArray("{is_visible: true}");
  // The trailing comma is the only error, and JSON does not allow it. The row covers the generic
  // collection path, next to the dedicated settings paths above.
  QTest::newRow("malformed JSON, generic collection")
      << QByteArray("POST") << "/courts" << QByteArray("{\"name\": \"x\",}");
  QTest::newRow("visibility not a boolean")
      << QByteArray("PATCH") << "/visibility" << QByteArray("{\"is_visible\": \"no\"}");
  QTest::newRow("colour that is not a text")
      << QByteArray("PUT") << "/brand-colors" << QByteArray("{\"brand_colors\": [\"#112233\", 4]}");
  QTest::newRow("colours not a list")
      << QByteArray("PUT") << "/brand-colors" << QByteArray("{\"brand_colors\": \"#112233\"}");
  QTest::newRow("onboarding without payment mode")
      << QByteArray("PUT") << "/onboarding" << QByteArray("{\"instagram\": null}");
  // The payment mode is valid, so the refusal has to come from 10.5, which is a JSON number but
  // not a whole count of cents.
  QTest::newRow("deposit with a fraction")
      << QByteArray("PUT") << "/onboarding"
      << QByteArray("{\"payment_mode\": \"cash_only\", \"booking_deposit_cents\": 10.5}");
  // The body has the same seven keys as validPolicy, and only the cut-off has the wrong type: the
  // text "240" in place of the number 240. The refusal thus cannot be put down to a missing key.
  QTest::newRow("policy cut-off as text")
      << QByteArray("PUT") << "/policy"
      << QByteArray("{\"cancellation_cutoff_minutes\": \"240\", \"allow_late_cancel\": false, "
                    "\"booking_deposit_cents\": 0, \"booking_currency\": \"ARS\", "
                    "\"payment_mode\": \"cash_only\", \"deposit_type\": \"fixed\", "
                    "\"deposit_percent\": 30}");
  QTest::newRow("policy missing a key")
      << QByteArray("PUT") << "/policy" << QByteArray("{\"allow_late_cancel\": false}");
  // A name made of one space is present and is a string, so a check for an empty text alone would
  // not refuse it.
  QTest::newRow("club name blank")
      << QByteArray("PUT") << "" << QByteArray("{\"name\": \" \", \"city\": \"X\"}");
  QTest::newRow("transfer enabled missing")
      << QByteArray("PUT") << "/transfer-config" << QByteArray("{\"alias\": \"a\"}");
  QTest::newRow("payment provider without key")
      << QByteArray("PUT") << "/payment-provider" << QByteArray("{\"access_token\": \"t\"}");
}

// Uses the demo club and compares the whole club object before and after, so a request refused
// with 422 must not have changed part of it.
void TestStandinClubs::clubWritesRefuseBadBodies() {
  QFETCH(QByteArray, method);
  QFETCH(QString, suffix);
  QFETCH(QByteArray, body);
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QJsonObject before = fixture.client.get("/api/clubs/club-demo", token).object();

  // The plain send call takes the bytes as they are, which lets malformed JSON reach the server.
  // The content type and the bearer token therefore have to be given by hand.
  const StandinReply reply = fixture.client.send(
      method, "/api/clubs/club-demo" + suffix, body,
      {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}});

  QCOMPARE(reply.status, 422);
  QVERIFY(!reply.detail().isEmpty());
  QCOMPARE(fixture.client.get("/api/clubs/club-demo", token).object(), before);
}

// Reads the policy before any write, which shows that the demo club already has a complete one,
// then stores validPolicy and expects exactly those values plus club_id, both in the reply and in
// a new read.
void TestStandinClubs::policyRoundTrips() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QList<QPair<QString, Kind>> policyShape{
      {"club_id", Kind::Text},           {"cancellation_cutoff_minutes", Kind::Integer},
      {"allow_late_cancel", Kind::Bool}, {"booking_deposit_cents", Kind::Integer},
      {"booking_currency", Kind::Text},  {"payment_mode", Kind::Text},
      {"deposit_type", Kind::Text},      {"deposit_percent", Kind::Integer}};
  verifyShape(fixture.client.get("/api/clubs/club-demo/policy", token).object(), policyShape);

  const StandinReply stored =
      fixture.client.sendJson("PUT", "/api/clubs/club-demo/policy", validPolicy, token);

  QCOMPARE(stored.status, 200);
  QJsonObject expected = validPolicy;
  expected.insert("club_id", demo::demoClubId);
  QCOMPARE(stored.object(), expected);
  QCOMPARE(fixture.client.get("/api/clubs/club-demo/policy", token).object(), expected);
  // The checkout settings are another view of the same data: after the policy write they must
  // report its payment mode.
  const QJsonObject checkout =
      fixture.client.get("/api/clubs/club-demo/checkout-config", token).object();
  QCOMPARE(checkout.value("payment_mode").toString(), QStringLiteral("cash_with_deposit"));
}

// Uploads a logo as raw bytes, then follows the returned address without an Authorization header
// and expects the same bytes back.
void TestStandinClubs::uploadedLogoIsServedWithoutToken() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QByteArray bytes = pngBytes();

  const StandinReply uploaded =
      fixture.client.send("POST", "/api/clubs/club-demo/logo/upload", bytes,
                          {{"Content-Type", "application/octet-stream"},
                           {"Authorization", "Bearer " + token.toUtf8()}});

  QCOMPARE(uploaded.status, 200);
  verifyShape(uploaded.object(), clubShape);
  const QString url = uploaded.object().value("logo_url").toString();
  QVERIFY2(url.startsWith(fixture.server->baseUrl() + "/media/"), qPrintable(url));
  // The client takes a path, so the server's base address is cut off the front. The check above
  // guarantees that the address starts with it, leaving a path that begins with /media/.
  const StandinReply image = fixture.client.send("GET", url.mid(fixture.server->baseUrl().size()));
  QCOMPARE(image.status, 200);
  QCOMPARE(image.body, bytes);
  // The upload was sent as application/octet-stream, so image/png cannot be a copy of the
  // request's content type.
  QCOMPARE(image.contentType, QByteArray("image/png"));

  // A second upload replaces the first file, which is no longer served.
  const StandinReply again = fixture.client.send("POST", "/api/clubs/club-demo/logo/upload",
                                                 QByteArray("\xff\xd8\xff\xe0 jpeg", 9),
                                                 {{"Content-Type", "application/octet-stream"},
                                                  {"Authorization", "Bearer " + token.toUtf8()}});
  // The 9 passed as the length of this second body counts four leading bytes and the five
  // characters of " jpeg".
  QCOMPARE(again.status, 200);
  QVERIFY(again.object().value("logo_url").toString() != url);
  QCOMPARE(fixture.client.send("GET", url.mid(fixture.server->baseUrl().size())).status, 404);

  // An upload with no bytes is refused. It goes to the icon path, so the logo stored above plays
  // no part in the result.
  const StandinReply empty = fixture.client.send("POST", "/api/clubs/club-demo/icon/upload", {},
                                                 {{"Content-Type", "application/octet-stream"},
                                                  {"Authorization", "Bearer " + token.toUtf8()}});
  QCOMPARE(empty.status, 422);
}

// Uploads an icon first, so that there is both a field to clear and a file to remove, and keeps
// its address to ask for it again after the deletion.
void TestStandinClubs::deletingTheIconClearsIt() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/octet-stream"},
                                                     {"Authorization", "Bearer " + token.toUtf8()}};
  const QString url =
      fixture.client.send("POST", "/api/clubs/club-demo/icon/upload", pngBytes(), headers)
          .object()
          .value("icon_url")
          .toString();

  const StandinReply deleted = fixture.client.send("DELETE", "/api/clubs/club-demo/icon", {},
                                                   {{"Authorization", "Bearer " + token.toUtf8()}});

  QCOMPARE(deleted.status, 204);
  QVERIFY(deleted.body.isEmpty());
  // A key absent from the object gives an undefined value, for which isNull is false. The check
  // thus requires icon_url to be present and explicitly null, as clubShape expects.
  QVERIFY(fixture.client.get("/api/clubs/club-demo", token).object().value("icon_url").isNull());
  QCOMPARE(fixture.client.send("GET", url.mid(fixture.server->baseUrl().size())).status, 404);
}

// Follows the provider settings through storing, reading and deleting. The first check establishes
// that nothing is configured yet, so the later true for mp_configured must come from this test's
// own write.
void TestStandinClubs::paymentProviderNeverAnswersItsAccessToken() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QString secret = QStringLiteral("APP_USR-very-secret-token");
  QVERIFY(!fixture.client.get("/api/clubs/club-demo/checkout-config", token)
               .object()
               .value("mp_configured")
               .toBool());

  const StandinReply stored = fixture.client.sendJson(
      "PUT", "/api/clubs/club-demo/payment-provider",
      QJsonObject{{"access_token", secret}, {"public_key", "APP_USR-public"}}, token);

  QCOMPARE(stored.status, 200);
  QCOMPARE(stored.object().value("is_active"), QJsonValue(true));
  // The raw body is searched, not one JSON field, so the token is found under whatever key it
  // might appear. The public key, in contrast, is expected back in the read below.
  QVERIFY(!stored.body.contains(secret.toUtf8()));
  const StandinReply read = fixture.client.get("/api/clubs/club-demo/payment-provider", token);
  QVERIFY(!read.body.contains(secret.toUtf8()));
  QCOMPARE(read.object().value("public_key").toString(), QStringLiteral("APP_USR-public"));
  QVERIFY(fixture.client.get("/api/clubs/club-demo/checkout-config", token)
              .object()
              .value("mp_configured")
              .toBool());

  QCOMPARE(fixture.client
               .send("DELETE", "/api/clubs/club-demo/payment-provider", {},
                     {{"Authorization", "Bearer " + token.toUtf8()}})
               .status,
           204);
  // After the deletion a read still answers an object with is_active false. A reply without that
  // key would give an undefined value, which does not equal false.
  QCOMPARE(fixture.client.get("/api/clubs/club-demo/payment-provider", token)
               .object()
               .value("is_active"),
           QJsonValue(false));
}

// Stores both groups of settings and reads them back. The transfer reply must equal the sent body
// plus club_id, so the keys sent as null have to come back as null and may not be dropped.
void TestStandinClubs::transferAndWhatsappSettingsRoundTrip() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QJsonObject transfer{{"enabled", true},
                             {"proof_verification", "ai"},
                             {"alias", "club.demo.mp"},
                             {"cbu", QJsonValue::Null},
                             {"account_holder", "Club Demo SRL"},
                             {"bank_name", QJsonValue::Null},
                             {"instructions", "Mandá el comprobante"}};
  QJsonObject expectedTransfer = transfer;
  expectedTransfer.insert("club_id", demo::demoClubId);
  QCOMPARE(fixture.client.sendJson("PUT", "/api/clubs/club-demo/transfer-config", transfer, token)
               .object(),
           expectedTransfer);
  QCOMPARE(fixture.client.get("/api/clubs/club-demo/transfer-config", token).object(),
           expectedTransfer);
  QVERIFY(fixture.client.get("/api/clubs/club-demo/checkout-config", token)
              .object()
              .value("transfer_enabled")
              .toBool());

  const QJsonObject whatsapp{{"enabled", true},
                             {"phone_number_id", "1234567890"},
                             {"display_phone_number", "+54 221 555-0101"},
                             {"agent_display_name", "Sofi"},
                             {"greeting", QJsonValue::Null},
                             {"waitlist_notices_enabled", true}};
  const QJsonObject stored =
      fixture.client.sendJson("PUT", "/api/clubs/club-demo/whatsapp-config", whatsapp, token)
          .object();
  // The WhatsApp reply holds more than was sent, connected_via among it, so the sent keys are
  // compared one by one instead of the whole object. The read at the end must then equal the
  // complete reply to the write.
  for (auto it = whatsapp.begin(); it != whatsapp.end(); ++it)
    QCOMPARE(stored.value(it.key()), it.value());
  QCOMPARE(stored.value("club_id").toString(), demo::demoClubId);
  QVERIFY(stored.contains("connected_via"));
  QCOMPARE(fixture.client.get("/api/clubs/club-demo/whatsapp-config", token).object(), stored);
}

// Calls the connection test twice, before and after the settings are stored. The order matters:
// the first call needs a club without a phone number configured to get ok false and a text that
// explains it.
void TestStandinClubs::whatsappTestAndSignupAnswerTheirKeys() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QList<QPair<QByteArray, QByteArray>> auth{{"Authorization", "Bearer " + token.toUtf8()}};

  const QJsonObject unconfigured =
      fixture.client.send("POST", "/api/clubs/club-demo/whatsapp-config/test", {}, auth).object();
  QCOMPARE(unconfigured.value("ok"), QJsonValue(false));
  QVERIFY(unconfigured.value("detail").isString());

  fixture.client.sendJson("PUT", "/api/clubs/club-demo/whatsapp-config",
                          QJsonObject{{"enabled", true},
                                      {"phone_number_id", "99"},
                                      {"display_phone_number", "+54 221 555"}},
                          token);
  const QJsonObject configured =
      fixture.client.send("POST", "/api/clubs/club-demo/whatsapp-config/test", {}, auth).object();
  QCOMPARE(configured.value("ok"), QJsonValue(true));
  QCOMPARE(configured.value("display_phone_number").toString(), QStringLiteral("+54 221 555"));
  // The verified name is expected to be the club's own name, since the settings sent above contain
  // no name that could be echoed.
  QCOMPARE(configured.value("verified_name").toString(), demo::demoClubName);

  const StandinReply signup =
      fixture.client.send("POST", "/api/clubs/club-demo/whatsapp/embedded-signup/start", {}, auth);
  QCOMPARE(signup.status, 200);
  // The address must start with the loopback host and a port, so opening the link stays on the
  // local machine.
  QVERIFY(signup.object().value("connect_url").toString().startsWith("http://127.0.0.1:"));
}

// Creates a second club with the demo club's token and checks it from three sides: the reply, the
// creator's list of roles and a login with the new club's password.
void TestStandinClubs::createClubGivesTheCreatorAnAdminRole() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QJsonObject body{
      {"name", "Club Segunda Sede"},   {"city", "Quilmes"},
      {"password", "sede2pass"},       {"timezone", "America/Argentina/Buenos_Aires"},
      {"instagram", QJsonValue::Null}, {"facebook", QJsonValue::Null},
      {"whatsapp", "11 5555"}};

  const StandinReply created = fixture.client.sendJson("POST", "/api/clubs", body, token);

  QCOMPARE(created.status, 201);
  verifyShape(created.object(), clubShape);
  const QString clubId = created.object().value("id").toString();
  QCOMPARE(created.object().value("whatsapp").toString(), QStringLiteral("11 5555"));
  QCOMPARE(created.object().value("onboarding_completed"), QJsonValue(false));
  const QJsonArray roles = fixture.client.get("/api/auth/me/club-roles", token).json().toArray();
  // Two roles are expected: the one the demo login already had and the one for the new club, which
  // must come last. The same token is used, so the new role shows up without logging in again.
  QCOMPARE(roles.size(), 2);
  QCOMPARE(roles.last()["club_id"].toString(), clubId);
  // The name was stored with capitals and is given here in lower case, so the login must ignore
  // case in club names.
  QCOMPARE(fixture.login("club segunda sede", "sede2pass").value("club_id").toString(), clubId);
  // Sending the same body again must answer 409, because a club of that name now exists.
  QCOMPARE(fixture.client.sendJson("POST", "/api/clubs", body, token).status, 409);
}

// Deletes the new club with its own token and then looks for what might remain: the club, its
// courts, the role and the login. The fixture's login returns an empty object when it is refused,
// which is what the last check relies on.
void TestStandinClubs::deleteClubRemovesItAndItsRoles() {
  StandinFixture fixture;
  const QString token = fixture.newClubToken();

  const StandinReply deleted = fixture.client.send("DELETE", "/api/clubs/club-nuevo", {},
                                                   {{"Authorization", "Bearer " + token.toUtf8()}});

  QCOMPARE(deleted.status, 204);
  QCOMPARE(fixture.client.get("/api/clubs/club-nuevo", token).status, 404);
  QCOMPARE(fixture.client.get("/api/clubs/club-nuevo/courts", token).status, 404);
  QVERIFY(fixture.client.get("/api/auth/me/club-roles", token).json().toArray().isEmpty());
  QVERIFY(fixture.login(demo::newClubName, demo::newClubPassword).isEmpty());
}

// Sends three reports: one about a club, one without a club and one with a blank message. The
// reports carry no other differences that matter here.
void TestStandinClubs::problemReportIsStored() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();

  const StandinReply sent = fixture.client.sendJson(
      "POST", "/api/support/report-problem",
      QJsonObject{{"message", "La agenda no carga"}, {"source", "club"}, {"club_id", "club-demo"}},
      token);
  QCOMPARE(sent.status, 201);
  QCOMPARE(sent.object().value("message").toString(), QStringLiteral("La agenda no carga"));
  QCOMPARE(sent.object().value("club_id").toString(), demo::demoClubId);
  QVERIFY(sent.object().value("id").isString());

  const StandinReply withoutClub =
      fixture.client.sendJson("POST", "/api/support/report-problem",
                              QJsonObject{{"message", "Otra cosa"}, {"source", "club"}}, token);
  QCOMPARE(withoutClub.status, 201);
  // The key must be present with null even though the request left it out; an absent key would be
  // undefined and fail.
  QVERIFY(withoutClub.object().value("club_id").isNull());

  const StandinReply blank =
      fixture.client.sendJson("POST", "/api/support/report-problem",
                              QJsonObject{{"message", " \n "}, {"source", "club"}}, token);
  // The message consists only of spaces and a line break, so it counts as blank although its
  // length is not zero.
  QCOMPARE(blank.status, 422);
}

// Takes one court through create, read, patch, replace and delete. The number of courts is read
// first and compared as before + 1, so the test does not depend on how many the demo data holds.
void TestStandinClubs::collectionsHaveTheOrdinaryRestMeaning() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  const QString courts = "/api/clubs/club-demo/courts";
  const int before = fixture.client.get(courts, token).json().toArray().size();

  const StandinReply created = fixture.client.sendJson(
      "POST", courts, QJsonObject{{"name", "Cancha 9"}, {"id", "forced"}, {"club_id", "other"}},
      token);
  QCOMPARE(created.status, 201);
  const QJsonObject court = created.object();
  const QString id = court.value("id").toString();
  QVERIFY(!id.isEmpty());
  // The body tried to set id and club_id itself. The server must ignore both, giving an id of its
  // own and the club from the path.
  QVERIFY(id != QStringLiteral("forced"));
  QCOMPARE(court.value("club_id").toString(), demo::demoClubId);
  QVERIFY(hasKind(court.value("created_at"), Kind::UtcTime));
  QCOMPARE(fixture.client.get(courts, token).json().toArray().size(), before + 1);
  QCOMPARE(fixture.client.get(courts + "/" + id, token).object(), court);

  const QJsonObject patched =
      fixture.client.sendJson("PATCH", courts + "/" + id, QJsonObject{{"is_covered", true}}, token)
          .object();
  // PATCH merges: the name that was not sent survives next to the new is_covered.
  QCOMPARE(patched.value("name").toString(), QStringLiteral("Cancha 9"));
  QCOMPARE(patched.value("is_covered"), QJsonValue(true));
  const QJsonObject replaced =
      fixture.client.sendJson("PUT", courts + "/" + id, QJsonObject{{"name", "Cancha 10"}}, token)
          .object();
  QCOMPARE(replaced.value("name").toString(), QStringLiteral("Cancha 10"));
  // PUT replaces: is_covered was not sent and must be gone. The id and creation time stay, because
  // they belong to the server and not to the body.
  QVERIFY(!replaced.contains("is_covered"));
  QCOMPARE(replaced.value("id").toString(), id);
  QCOMPARE(replaced.value("created_at"), court.value("created_at"));

  const QList<QPair<QByteArray, QByteArray>> auth{{"Authorization", "Bearer " + token.toUtf8()}};
  QCOMPARE(fixture.client.send("DELETE", courts + "/" + id, {}, auth).status, 204);
  QCOMPARE(fixture.client.get(courts + "/" + id, token).status, 404);
  // Deleting twice is not silent: the first call answers 204, the second 404.
  QCOMPARE(fixture.client.send("DELETE", courts + "/" + id, {}, auth).status, 404);
  // An id with a slash in it stays one segment.
  QCOMPARE(fixture.client.get(courts + "/a%2Fb", token).status, 404);
}

// Checks the seeded demo data that the other tests and clients read, without writing anything.
// Courts are checked key by key; for pricing rules only the price and the court reference are
// looked at.
void TestStandinClubs::demoCourtsScheduleAndPricesHaveTheirShapes() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();

  const QJsonArray courts =
      fixture.client.get("/api/clubs/club-demo/courts", token).json().toArray();
  QVERIFY(courts.size() >= 2);
  for (const QJsonValue &court : courts)
    verifyShape(court.toObject(), {{"id", Kind::Text},
                                   {"club_id", Kind::Text},
                                   {"name", Kind::Text},
                                   {"is_covered", Kind::Bool},
                                   {"has_synthetic_grass", Kind::Bool},
                                   {"has_blindex", Kind::Bool},
                                   {"surface_type", Kind::Text},
                                   {"price_per_slot_cents", Kind::Integer},
                                   {"is_active", Kind::Bool},
                                   {"first_slot_time", Kind::Text},
                                   {"slot_duration_minutes", Kind::Integer},
                                   {"last_slot_end_time", Kind::Text},
                                   {"created_at", Kind::UtcTime}});

  const QJsonArray week =
      fixture.client.get("/api/clubs/club-demo/schedule", token).json().toArray();
  // The schedule has one entry per day, in order, with day_of_week running from 0 to 6 and equal
  // to its position in the list.
  QCOMPARE(week.size(), 7);
  for (int day = 0; day < 7; ++day)
    QCOMPARE(week.at(day)["day_of_week"].toInt(), day);

  const QJsonArray rules =
      fixture.client.get("/api/clubs/club-demo/pricing-rules", token).json().toArray();
  QVERIFY(!rules.isEmpty());
  for (const QJsonValue &rule : rules) {
    QVERIFY(hasKind(rule["price_cents"], Kind::Integer));
    // A rule either names a court or has an explicit null. A missing key would be undefined,
    // neither null nor a string, and so fail.
    QVERIFY(rule["court_id"].isNull() || rule["court_id"].isString());
  }
  QVERIFY(!fixture.client.get("/api/players", token).json().toArray().isEmpty());
}

// The guiless main creates a QCoreApplication, which gives an event loop for the network traffic
// without needing a display. The moc file has to be included after the class because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinClubs)
#include "test_standin_clubs.moc"
