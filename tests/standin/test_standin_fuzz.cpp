#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

// A fixed seed keeps a failure reproducible; QUORVANE_FUZZ_SEED explores others.
quint32 fuzzSeed() {
  // The flag tells a usable seed from an unset or unreadable variable, so 0 is accepted as a seed
  // and anything that is not a number falls back to the fixed one.
  bool ok = false;
  const quint32 seed = qEnvironmentVariable("QUORVANE_FUZZ_SEED").toUInt(&ok);
  return ok ? seed : 20250301u;
}

// bounded() excludes its upper end, so the + 1 makes maxLength itself possible. Length 0 is
// possible too, and callers must cope with an empty result.
QByteArray randomBytes(QRandomGenerator &random, int maxLength) {
  QByteArray bytes(random.bounded(maxLength + 1), Qt::Uninitialized);
  for (char &byte : bytes)
    byte = static_cast<char>(random.bounded(256));
  return bytes;
}

// Draws one value of any JSON type, calling itself for the members of arrays and objects.
QJsonValue randomJson(QRandomGenerator &random, int depth) {
  // From depth 3 on, the two container cases are out of reach, which ends the recursion:
  // containers can appear at depths 0, 1 and 2, and what they hold at depth 3 is a plain value.
  switch (random.bounded(depth > 2 ? 6 : 8)) {
  case 0:
    return QJsonValue::Null;
  case 1:
    return random.bounded(2) == 1;
  case 2:
    // The random shift of 0 to 63 bits spreads the sizes, so small numbers turn up as well as huge
    // ones. Negative ones come up only when the shift is 0.
    return static_cast<qint64>(random.generate64() >> random.bounded(64));
  case 3:
    // Gives fractions from -500000 up to 500000.
    return random.generateDouble() * 1e6 - 5e5;
  case 4:
  case 5:
    // Base64 turns random bytes into plain ASCII, at most 28 characters for 20 bytes. Two case
    // labels lead here, so strings are twice as likely as the other types.
    return QString::fromUtf8(randomBytes(random, 20).toBase64());
  case 6: {
    QJsonArray array;
    for (int i = random.bounded(4); i > 0; --i)
      array.append(randomJson(random, depth + 1));
    return array;
  }
  default: {
    // Names the server may look for, so that random values land in keys that are read and not just
    // in unknown ones.
    static const QStringList keys{
        "name",    "password",     "club_name", "is_visible", "brand_colors",
        "message", "payment_mode", "enabled",   "logo_url",   "refresh_token",
        "status",  "path",         "ms"};
    QJsonObject object;
    // Up to 5 inserts, but a key drawn twice replaces its earlier value, so the object can end up
    // smaller.
    for (int i = random.bounded(6); i > 0; --i)
      object.insert(keys.at(random.bounded(keys.size())), randomJson(random, depth + 1));
    return object;
  }
  }
}

// Makes a JSON document and then damages it in three of four cases: replaced by random bytes, cut
// short, or changed in one byte.
QByteArray randomBody(QRandomGenerator &random) {
  // A document needs an array or object at its root. Any other value becomes an empty object
  // through toObject(), so "{}" is a frequent body.
  const QJsonValue value = randomJson(random, 0);
  QByteArray json = value.isArray() ? QJsonDocument(value.toArray()).toJson()
                                    : QJsonDocument(value.toObject()).toJson();
  switch (random.bounded(4)) {
  case 0:
    return randomBytes(random, 200);
  case 1:
    // The cut can fall anywhere from 0 to the full size, so the result may be empty or still
    // whole.
    json.truncate(random.bounded(static_cast<int>(json.size()) + 1));
    return json;
  case 2:
    if (!json.isEmpty())
      json[random.bounded(static_cast<int>(json.size()))] = static_cast<char>(random.bounded(256));
    return json;
  default:
    return json;
  }
}

// Routes that take a body, so that random bodies get past the routing. The last two set rules on
// the server itself, which the test has to clear again.
const QList<QPair<QByteArray, QString>> knownRoutes{
    {"POST", "/api/auth/club-login"},
    {"POST", "/api/auth/refresh"},
    {"POST", "/api/clubs/register"},
    {"POST", "/api/clubs"},
    {"PUT", "/api/clubs/club-demo"},
    {"PUT", "/api/clubs/club-demo/onboarding"},
    {"PATCH", "/api/clubs/club-demo/visibility"},
    {"PUT", "/api/clubs/club-demo/brand-colors"},
    {"PUT", "/api/clubs/club-demo/logo/url"},
    {"POST", "/api/clubs/club-demo/icon/upload"},
    {"PUT", "/api/clubs/club-demo/policy"},
    {"PUT", "/api/clubs/club-demo/payment-provider"},
    {"PUT", "/api/clubs/club-demo/transfer-config"},
    {"PUT", "/api/clubs/club-demo/whatsapp-config"},
    {"POST", "/api/support/report-problem"},
    {"POST", "/api/clubs/club-demo/courts"},
    {"PATCH", "/api/clubs/club-demo/courts/club-demo-court-1"},
    {"POST", "/__standin/fail"},
    {"POST", "/__standin/delay"},
};

// Joins 1 to 6 pieces, since the upper bound 7 is excluded. The pieces mix real names with dot
// segments, encoded separators, an invalid escape and non-ASCII letters.
QString randomPath(QRandomGenerator &random) {
  static const QStringList pieces{
      "api",  "clubs", "club-demo", "club-nuevo", "auth",  "me",      "courts", "..",
      ".",    "%00",   "%2F",       "%25",        "ñandú", "logo",    "upload", "media",
      "{id}", "%ZZ",   "health",    "__standin",  "x",     "players", "%20",    "register"};
  QString path;
  for (int i = random.bounded(1, 7); i > 0; --i)
    path += QLatin1Char('/') + pieces.at(random.bounded(pieces.size()));
  // One path in four gets a query. Its value is hex and therefore always well formed, though it
  // may be empty.
  if (random.bounded(4) == 0)
    path += QStringLiteral("?q=") + QString::fromLatin1(randomBytes(random, 10).toHex());
  return path;
}

} // namespace

// Each test adds a different offset to the seed, so they draw different sequences, and one of them
// can be run alone and still repeat its failure.
class TestStandinFuzz : public QObject {
  Q_OBJECT

private slots:
  void randomBodiesAreAnsweredWithoutServerErrors();
  void randomPathsAreAnsweredWithoutServerErrors();
  void garbageOnTheWireLeavesTheServerServing();
};

void TestStandinFuzz::randomBodiesAreAnsweredWithoutServerErrors() {
  StandinFixture fixture;
  const QByteArray token = "Bearer " + fixture.demoToken().toUtf8();
  QRandomGenerator random(fuzzSeed());

  for (int i = 0; i < 300; ++i) {
    const auto &[method, path] = knownRoutes.at(random.bounded(knownRoutes.size()));
    // Route, body and type are drawn in a fixed order; swapping the draws changes what a known
    // seed produces.
    const QByteArray body = randomBody(random);
    const QByteArray type =
        random.bounded(5) == 0 ? "application/octet-stream" : "application/json";

    const StandinReply reply =
        fixture.client.send(method, path, body, {{"Authorization", token}, {"Content-Type", type}});

    // The lower bound matters as well: a request that got no answer has status 0 and fails here.
    // The message carries the round and the start of the answer to help find the cause.
    QVERIFY2(reply.status >= 200 && reply.status < 500,
             qPrintable(QStringLiteral("%1 %2 #%3 answered %4: %5")
                            .arg(QString::fromLatin1(method), path)
                            .arg(i)
                            .arg(reply.status)
                            .arg(QString::fromUtf8(reply.body.left(200)))));
    // Only the /api routes are held to the error format with a detail.
    if (reply.status >= 400 && path.startsWith("/api"))
      QVERIFY2(!reply.detail().isEmpty(), qPrintable(path));
    // Random rules must not make later requests fail or wait.
    if (path.startsWith("/__standin"))
      fixture.client.send("DELETE", "/__standin/rules");
  }
  QCOMPARE(fixture.client.get("/health").status, 200);
}

void TestStandinFuzz::randomPathsAreAnsweredWithoutServerErrors() {
  StandinFixture fixture;
  const QByteArray token = "Bearer " + fixture.demoToken().toUtf8();
  QRandomGenerator random(fuzzSeed() + 1);
  static const QList<QByteArray> methods{"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};

  for (int i = 0; i < 300; ++i) {
    const QString path = randomPath(random);
    const QByteArray method = methods.at(random.bounded(methods.size()));
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    // About one request in three goes out without a token, to reach the refusals for missing
    // sign-in too.
    if (random.bounded(3) != 0)
      headers.append({"Authorization", token});

    // The body is sent with whatever method was drawn, GET and DELETE included.
    const StandinReply reply = fixture.client.send(method, path, randomBody(random), headers);

    QVERIFY2(reply.status >= 200 && reply.status < 500,
             qPrintable(QStringLiteral("%1 %2 answered %3")
                            .arg(QString::fromLatin1(method), path)
                            .arg(reply.status)));
    if (path.startsWith("/__standin"))
      fixture.client.send("DELETE", "/__standin/rules");
  }
  QCOMPARE(fixture.client.get("/health").status, 200);
}

void TestStandinFuzz::garbageOnTheWireLeavesTheServerServing() {
  StandinFixture fixture;
  QRandomGenerator random(fuzzSeed() + 2);
  // The third entry promises 99999 bytes and sends 4, so the server is left waiting for the rest.
  // The last one passes its length explicitly, because a string of NUL bytes would otherwise count
  // as empty.
  const QList<QByteArray> broken{
      "GET / HTTP/1.1\r\n\r\n",
      "GARBAGE\r\n\r\n",
      "POST /api/auth/club-login HTTP/1.1\r\nHost: x\r\nContent-Length: 99999\r\n\r\n{\"a\"",
      "GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer\r\n\r\n",
      "GET /%%%%%% HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
      "GET /health HTTP/9.9\r\n\r\n",
      QByteArray("\0\0\0\0", 4),
  };
  // Keeps the connections open until after the first /health check, so unfinished requests are
  // still pending while the server answers it.
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (int i = 0; i < 40; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, fixture.server->port());
    QVERIFY(socket->waitForConnected(5000));
    // The first 7 sockets send the list above, the other 33 send up to 512 random bytes.
    const QByteArray bytes = i < broken.size() ? broken.at(i) : randomBytes(random, 512);
    // With nothing to write, waitForBytesWritten() returns false and would fail the test, so an
    // empty draw just leaves a silent connection.
    if (!bytes.isEmpty()) {
      socket->write(bytes);
      QVERIFY(socket->waitForBytesWritten(5000));
    }
    sockets.push_back(std::move(socket));
  }

  // The server reads all of that while answering this.
  QCOMPARE(fixture.client.get("/health").status, 200);
  // abort() drops the connections at once, so the server also meets clients that vanish in the
  // middle of a request.
  for (auto &socket : sockets)
    socket->abort();
  sockets.clear();

  QCOMPARE(fixture.client.get("/health").status, 200);
  // A sign-in takes more of the server than /health does, so this shows that real requests still
  // work.
  QVERIFY(!fixture.demoToken().isEmpty());
}

QTEST_GUILESS_MAIN(TestStandinFuzz)
#include "test_standin_fuzz.moc"
