#pragma once

#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// A table of a repository's operations against the fake service: each row runs one operation,
// whatever it answers, and says the one request that must reach the service.
//
//   QTest::newRow("restock") << operation<ShopRepository>([](auto &r) {
//     return r.restockProduct(clubId, "p1", 6); }) << "POST" << path + "/p1/restock"
//     << SentBody::json << QJsonObject{{"qty", 6}} << productAnswer;
//
// A row names the request either by its target as sent (path and query in one string, with
// addOperationColumns) or by its path and its decoded query (with addPathQueryColumns).

template <class Repository> using RepositoryCall = std::function<QCoro::Task<>(const Repository &)>;

template <class T> QCoro::Task<> discardAnswer(QCoro::Task<T> task) {
  co_await std::move(task);
}
inline QCoro::Task<> discardAnswer(QCoro::Task<> task) {
  co_await std::move(task);
}

// Any operation, whatever it answers, as one row's call.
template <class Repository, class F> RepositoryCall<Repository> operation(F call) {
  return [call](const Repository &repository) { return discardAnswer(call(repository)); };
}

enum class SentBody { nothing, json, bytes };
Q_DECLARE_METATYPE(SentBody)

using QueryItems = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(QueryItems)

// The answer as the service would send it: an object or a list.
inline QByteArray answerBytes(const QJsonValue &answer) {
  return answer.isArray() ? QJsonDocument(answer.toArray()).toJson(QJsonDocument::Compact)
                          : QJsonDocument(answer.toObject()).toJson(QJsonDocument::Compact);
}

// The one request a row says must have reached the service.
struct ExpectedRequest {
  QString method;
  // The target as sent, query included; the path alone when `query` is given.
  QString target;
  // The query, compared decoded.
  std::optional<QueryItems> query;
  SentBody sent = SentBody::nothing;
  // What a JSON body must be, compared parsed (a key sent as null is not a key left out).
  QJsonValue body;
  // What a raw upload must carry.
  QByteArray bytes;
};

// Fails the running test unless exactly one request came, with the token "tok", and it is the
// expected one. Callers return when QTest::currentTestFailed().
void verifyOneRequest(const FakeService &fake, const ExpectedRequest &expected);

// The columns of a table whose rows name the target as sent, in the order rows give them:
// call, method, target, sent, body, answer.
template <class Repository> void addOperationColumns() {
  QTest::addColumn<RepositoryCall<Repository>>("call");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QString>("target");
  QTest::addColumn<SentBody>("sent");
  QTest::addColumn<QJsonObject>("body");
  QTest::addColumn<QJsonValue>("answer");
}

// Runs the current row of a table built on addOperationColumns(). `bytes` is what a raw
// upload must carry.
template <class Repository>
void runOperationRow(FakeService &fake, const Repository &repository,
                     const QByteArray &bytes = {}) {
  QFETCH(RepositoryCall<Repository>, call);
  QFETCH(QString, method);
  QFETCH(QString, target);
  QFETCH(SentBody, sent);
  QFETCH(QJsonObject, body);
  QFETCH(QJsonValue, answer);
  fake.on(method, target.section(u'?', 0, 0)).reply(200, answerBytes(answer), "application/json");
  runTask(call(repository));
  verifyOneRequest(fake, {method, target, std::nullopt, sent, body, bytes});
}

// The columns of a table whose rows name the path and the decoded query: operation, method,
// path, query, body (null when no body at all is sent) and the answer's bytes.
template <class Repository> void addPathQueryColumns() {
  QTest::addColumn<RepositoryCall<Repository>>("operation");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QueryItems>("query");
  QTest::addColumn<QJsonValue>("body");
  QTest::addColumn<QByteArray>("answer");
}

// Runs the current row of a table built on addPathQueryColumns().
template <class Repository>
void runPathQueryRow(FakeService &fake, const Repository &repositories) {
  QFETCH(RepositoryCall<Repository>, operation);
  QFETCH(QString, method);
  QFETCH(QString, path);
  QFETCH(QueryItems, query);
  QFETCH(QJsonValue, body);
  QFETCH(QByteArray, answer);
  fake.on(method, path).reply(200, answer, "application/json");
  runTask(operation(repositories));
  const SentBody sent = body.isNull() ? SentBody::nothing : SentBody::json;
  verifyOneRequest(fake, {method, path, query, sent, body, QByteArray()});
}
