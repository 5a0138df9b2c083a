/*
 * Checks the one recorded request against a row's expectation: first the count, then the verb,
 * address and token, and last the body in the way `sent` names.
 */
#include "support/repository_table.h"

#include <QJsonArray>

void verifyOneRequest(const FakeService &fake, const ExpectedRequest &expected) {
  QCOMPARE(fake.requests().size(), 1);
  const RecordedRequest request = fake.lastRequest();
  QCOMPARE(request.method, expected.method);
  if (expected.query) {
    QCOMPARE(request.path, expected.target);
    QCOMPARE(request.queryItems(), *expected.query);
  } else {
    // The raw target is compared, so encoding counts: "a%2Cb" and "a,b" differ here, but are equal
    // once decoded as above.
    QCOMPARE(request.target, expected.target);
  }
  QCOMPARE(request.header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok"));
  switch (expected.sent) {
  case SentBody::nothing:
    QVERIFY2(request.body.isEmpty(), request.body.constData());
    break;
  case SentBody::json: {
    QVERIFY(request.header(QStringLiteral("Content-Type")).startsWith("application/json"));
    const QJsonDocument sent = request.json();
    // Must precede the comparison, where an unparsable body would read as {}.
    QVERIFY(!sent.isNull());
    QCOMPARE(sent.isArray() ? QJsonValue(sent.array()) : QJsonValue(sent.object()), expected.body);
    break;
  }
  case SentBody::bytes:
    // The whole header must match, whereas the JSON case allows a suffix such as a charset.
    QCOMPARE(request.header(QStringLiteral("Content-Type")),
             QStringLiteral("application/octet-stream"));
    QCOMPARE(request.body, expected.bytes);
    break;
  }
}
