#pragma once

#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <utility>

// A table of a repository's operations: each row runs one operation against the fake service
// and says what must reach it (verb, target with its query, body as parsed JSON or raw bytes).
//
//   QTest::newRow("restock") << operation<ShopRepository>([](auto &r) {
//     return r.restockProduct(clubId, "p1", 6); }) << "POST" << path + "/p1/restock"
//     << SentBody::json << QJsonObject{{"qty", 6}} << productAnswer;

template <class Repository> using RepositoryCall = std::function<QCoro::Task<>(const Repository &)>;

namespace repository_table_detail {

template <class T> QCoro::Task<> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}
inline QCoro::Task<> discard(QCoro::Task<> task) {
  co_await std::move(task);
}

} // namespace repository_table_detail

// Any operation, whatever it answers, as one row's call.
template <class Repository, class F> RepositoryCall<Repository> operation(F call) {
  return [call](const Repository &repository) {
    return repository_table_detail::discard(call(repository));
  };
}

enum class SentBody { nothing, json, bytes };
Q_DECLARE_METATYPE(SentBody)

// The answer as the service would send it: an object or a list.
inline QByteArray answerBytes(const QJsonValue &answer) {
  return answer.isArray() ? QJsonDocument(answer.toArray()).toJson(QJsonDocument::Compact)
                          : QJsonDocument(answer.toObject()).toJson(QJsonDocument::Compact);
}

// Runs the row's operation once and checks the one request it made. `bytes` is what a raw
// upload must carry.
template <class Repository>
void checkOneRequest(FakeService &fake, const Repository &repository,
                     const RepositoryCall<Repository> &call, const QString &method,
                     const QString &target, SentBody sent, const QJsonObject &body,
                     const QJsonValue &answer, const QByteArray &bytes = {}) {
  fake.on(method, target.section(u'?', 0, 0)).reply(200, answerBytes(answer), "application/json");

  runTask(call(repository));

  QCOMPARE(fake.requests().size(), 1);
  const RecordedRequest request = fake.lastRequest();
  QCOMPARE(request.method, method);
  QCOMPARE(request.target, target);
  QCOMPARE(request.header("Authorization"), QStringLiteral("Bearer tok"));
  switch (sent) {
  case SentBody::nothing:
    QVERIFY(request.body.isEmpty());
    break;
  case SentBody::json:
    QVERIFY(request.header("Content-Type").startsWith("application/json"));
    QVERIFY(request.json().isObject());
    // Compared as parsed JSON: a key sent as null is not a key left out.
    QCOMPARE(request.jsonObject(), body);
    break;
  case SentBody::bytes:
    QCOMPARE(request.header("Content-Type"), QStringLiteral("application/octet-stream"));
    QCOMPARE(request.body, bytes);
    break;
  }
}

// The table's columns, in the order rows give them: call, method, target, sent, body, answer.
template <class Repository> void addOperationColumns() {
  QTest::addColumn<RepositoryCall<Repository>>("call");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QString>("target");
  QTest::addColumn<SentBody>("sent");
  QTest::addColumn<QJsonObject>("body");
  QTest::addColumn<QJsonValue>("answer");
}

// Runs the current row of a table built on addOperationColumns().
template <class Repository>
void runOperationRow(FakeService &fake, const Repository &repository,
                     const QByteArray &bytes = {}) {
  QFETCH(RepositoryCall<Repository>, call);
  QFETCH(QString, method);
  QFETCH(QString, target);
  QFETCH(SentBody, sent);
  QFETCH(QJsonObject, body);
  QFETCH(QJsonValue, answer);
  checkOneRequest(fake, repository, call, method, target, sent, body, answer, bytes);
}
