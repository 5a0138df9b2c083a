/*
 * Checks how the sign-in token, the user and the club membership records are read from JSON. Good
 * input goes through fromJson or readList and is compared field by field, including what missing
 * and null keys become. Bad input goes through one table, where readAs picks the record by name
 * and the test compares the record and key named by the FormatError. Expected times are written in
 * UTC, and those for texts without a zone assume a local zone of UTC-3.
 */
#include "core/json/json_answer.h"
#include "models/auth_records.h"
#include "support/test_waits.h"

#include <QJsonDocument>

namespace {

// Text that is not a JSON object gives an empty object without an error, so a typo in a literal
// below shows up as a missing key.
QJsonObject parse(const QByteArray &text) {
  return QJsonDocument::fromJson(text).object();
}

// QDateTime compares instants, so these values match a local time for the same moment.
QDateTime utc(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// The record read is thrown away because callers care only whether reading throws.
void readAs(const QString &record, const QJsonObject &json) {
  if (record == u"Token") {
    Token::fromJson(json);
  } else if (record == u"UserOut") {
    UserOut::fromJson(json);
  } else if (record == u"ClubMemberOut") {
    ClubMemberOut::fromJson(json);
  } else {
    // Aborts the run, so a misspelt name in the table cannot pass unnoticed.
    qFatal("unknown record");
  }
}

} // namespace

class TestAuthRecords : public QObject {
  Q_OBJECT
private slots:
  void tokenWithEverything() {
    const Token token = Token::fromJson(parse(
        R"({"access_token":"acc","refresh_token":"ref","club_id":"c1","token_type":"bearer"})"));
    QCOMPARE(token.accessToken, QStringLiteral("acc"));
    QCOMPARE(token.refreshToken, std::optional<QString>(QStringLiteral("ref")));
    QCOMPARE(token.clubId, std::optional<QString>(QStringLiteral("c1")));
  }

  void tokenWithoutRefreshToken() {
    // A null token_type is accepted, while a number in the same key is refused in
    // refusesBadShapes.
    const Token token = Token::fromJson(parse(R"({"access_token":"acc","token_type":null})"));
    QCOMPARE(token.accessToken, QStringLiteral("acc"));
    QVERIFY(!token.refreshToken);
    QVERIFY(!token.clubId);
  }

  void userReadsItsZoneRule_data() {
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QDateTime>("expected");
    // 12:00 on a UTC-3 wall clock is 15:00 UTC. The result depends on the local zone, unlike the
    // two rows after it.
    QTest::newRow("no zone: local wall clock") << "2025-03-01T12:00:00" << utc(2025, 3, 1, 15, 0);
    QTest::newRow("Z: UTC") << "2025-03-01T12:00:00Z" << utc(2025, 3, 1, 12, 0);
    // The offset is taken off to reach UTC: 12:00 minus one hour is 11:00.
    QTest::newRow("offset: that instant") << "2025-03-01T12:00:00+01:00" << utc(2025, 3, 1, 11, 0);
  }

  void userReadsItsZoneRule() {
    QFETCH(QString, createdAt);
    QFETCH(QDateTime, expected);
    const UserOut user = UserOut::fromJson(
        QJsonObject{{"id", "u1"}, {"email", "ana@club.ar"}, {"created_at", createdAt}});
    QCOMPARE(user.id, QStringLiteral("u1"));
    QCOMPARE(user.email, std::optional<QString>(QStringLiteral("ana@club.ar")));
    QCOMPARE(user.createdAt, expected);
  }

  void userDefaults() {
    // The phone is null and the email is absent; neither may stop the record from reading, and a
    // missing email_verified counts as false.
    const UserOut user = UserOut::fromJson(
        parse(R"({"id":"u1","created_at":"2025-03-01T12:00:00Z","phone":null,"full_name":"Ana"})"));
    QVERIFY(!user.emailVerified);
    QVERIFY(!user.email);
    const UserOut verified = UserOut::fromJson(
        parse(R"({"id":"u1","created_at":"2025-03-01T12:00:00Z","email_verified":true})"));
    QVERIFY(verified.emailVerified);
  }

  // The answer lists c2 before c1, so a reader that sorted by club id would fail. The first date
  // has no zone, so local midnight is expected as 03:00 UTC, while the second ends in Z and stays
  // at 10:00.
  void clubRolesInTheServiceOrder() {
    const QList<ClubMemberOut> roles = readList<ClubMemberOut>(QJsonDocument::fromJson(R"([
      {"user_id":"u1","club_id":"c2","role":"coach","created_at":"2025-01-01T00:00:00"},
      {"user_id":"u1","club_id":"c1","role":"admin_club","created_at":"2025-01-02T10:00:00Z"}
    ])")
                                                                   .array());
    QCOMPARE(roles.size(), 2);
    QCOMPARE(roles[0].clubId, QStringLiteral("c2"));
    QCOMPARE(roles[0].role, QStringLiteral("coach"));
    QCOMPARE(roles[0].createdAt, utc(2025, 1, 1, 3, 0));
    QCOMPARE(roles[1].userId, QStringLiteral("u1"));
    QCOMPARE(roles[1].role, QStringLiteral("admin_club"));
    QCOMPARE(roles[1].createdAt, utc(2025, 1, 2, 10, 0));
  }

  void emptyRolesList() { QVERIFY(readList<ClubMemberOut>(QJsonArray()).isEmpty()); }

  // Each row spoils or omits one key and keeps the other required ones, so the key in the last
  // column is the only one that should be blamed.
  void refusesBadShapes_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    QTest::newRow("token without access token") << "Token" << QByteArray("{}") << "access_token";
    QTest::newRow("token club id as a number")
        << "Token" << QByteArray(R"({"access_token":"a","club_id":12})") << "club_id";
    QTest::newRow("token type not a text")
        << "Token" << QByteArray(R"({"access_token":"a","token_type":1})") << "token_type";
    QTest::newRow("refresh token not a text")
        << "Token" << QByteArray(R"({"access_token":"a","refresh_token":false})")
        << "refresh_token";
    QTest::newRow("user without created_at")
        << "UserOut" << QByteArray(R"({"id":"u"})") << "created_at";
    // A date with slashes is refused instead of being guessed as day first or month first.
    QTest::newRow("user unparsable created_at")
        << "UserOut" << QByteArray(R"({"id":"u","created_at":"01/03/2025"})") << "created_at";
    QTest::newRow("user id as a number")
        << "UserOut" << QByteArray(R"({"id":5,"created_at":"2025-03-01"})") << "id";
    QTest::newRow("user email_verified as text")
        << "UserOut" << QByteArray(R"({"id":"u","created_at":"2025-03-01","email_verified":"yes"})")
        << "email_verified";
    QTest::newRow("user phone as a number")
        << "UserOut" << QByteArray(R"({"id":"u","created_at":"2025-03-01","phone":1155})")
        << "phone";
    QTest::newRow("user full_name as a list")
        << "UserOut" << QByteArray(R"({"id":"u","created_at":"2025-03-01","full_name":[]})")
        << "full_name";
    QTest::newRow("role missing")
        << "ClubMemberOut"
        << QByteArray(R"({"user_id":"u","club_id":"c","created_at":"2025-03-01"})") << "role";
    QTest::newRow("role club id null")
        << "ClubMemberOut"
        << QByteArray(R"({"user_id":"u","club_id":null,"role":"coach","created_at":"2025-03-01"})")
        << "club_id";
  }

  void refusesBadShapes() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    try {
      readAs(record, parse(json));
      // Reached only when reading did not throw; without it a record that accepts bad input would
      // pass the test.
      QFAIL("the record was read");
    } catch (const FormatError &error) {
      QCOMPARE(error.record(), record);
      QCOMPARE(error.key(), key);
    }
  }
};

QTEST_GUILESS_MAIN(TestAuthRecords)
#include "test_auth_records.moc"
