/*
 * Compares the single request the fake service recorded with what a table row expects, stopping at
 * the first mismatch because QCOMPARE and QVERIFY return from the function they stand in.
 */
#include "support/operation_table.h"

#include "support/test_waits.h"

#include <QJsonArray>

namespace {

void check(const FakeService &fake, const QString &method, const QString &path,
           const QueryItems &query, const QJsonValue &body, const QString &token) {
  QCOMPARE(fake.requests().size(), 1);
  const RecordedRequest request = fake.lastRequest();
  QCOMPARE(request.method, method);
  QCOMPARE(request.path, path);
  QCOMPARE(request.queryItems(), query);
  QCOMPARE(request.header(QStringLiteral("Authorization")), QStringLiteral("Bearer ") + token);
  // A default QJsonValue is null too, so a row that gives no value expects an empty body.
  if (body.isNull()) {
    QVERIFY2(request.body.isEmpty(), request.body.constData());
    return;
  }
  QVERIFY(request.header(QStringLiteral("Content-Type")).startsWith("application/json"));
  const QJsonDocument sent = request.json();
  QCOMPARE(sent.isArray() ? QJsonValue(sent.array()) : QJsonValue(sent.object()), body);
  // An unparsable body gives a null document whose object() is {}, which would match an expected
  // {} above; this check catches it.
  QVERIFY(!sent.isNull());
}

} // namespace

void verifyOneRequest(const FakeService &fake, const QString &method, const QString &path,
                      const QueryItems &query, const QJsonValue &body, const QString &token) {
  check(fake, method, path, query, body, token);
}
