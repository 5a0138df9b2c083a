#pragma once

#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// A table of repository operations against the fake service: each row runs one operation,
// whatever it answers, and names the one request it must have sent.
//
//   using Call = OperationCall<Repositories>;
//   QTest::newRow("listCourts") << tableCall<Repositories>([](auto &r) {
//     return r.courts.listCourts(club); }) << ...;

template <class Repositories>
using OperationCall = std::function<QCoro::Task<>(const Repositories &)>;

template <class T> QCoro::Task<> discardAnswer(QCoro::Task<T> task) {
  co_await std::move(task);
}
inline QCoro::Task<> discardAnswer(QCoro::Task<> task) {
  co_await std::move(task);
}

template <class Repositories, class F> OperationCall<Repositories> tableCall(F run) {
  return [run](const Repositories &r) { return discardAnswer(run(r)); };
}

using QueryItems = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(QueryItems)

// The columns of such a table: operation, method, path, query, body (null when no body at all
// is sent; compared as parsed JSON) and the answer's bytes.
template <class Call> void addOperationColumns() {
  QTest::addColumn<Call>("operation");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QueryItems>("query");
  QTest::addColumn<QJsonValue>("body");
  QTest::addColumn<QByteArray>("answer");
}

// Fails the running test unless exactly one request came, with this verb, path (as sent),
// decoded query, the token, and a body: none at all when `body` is null, else a JSON value
// equal to it. Callers return when QTest::currentTestFailed().
void verifyOneRequest(const FakeService &fake, const QString &method, const QString &path,
                      const QueryItems &query, const QJsonValue &body,
                      const QString &token = QStringLiteral("tok"));

// Runs the current row of such a table: the fake answers the row's method and path with the
// row's answer, the operation runs on `repositories`, and the one request is checked.
template <class Repositories>
void runOperationRow(FakeService &fake, const Repositories &repositories) {
  QFETCH(OperationCall<Repositories>, operation);
  QFETCH(QString, method);
  QFETCH(QString, path);
  QFETCH(QueryItems, query);
  QFETCH(QJsonValue, body);
  QFETCH(QByteArray, answer);
  fake.on(method, path).reply(200, answer, "application/json");
  runTask(operation(repositories));
  verifyOneRequest(fake, method, path, query, body);
}
