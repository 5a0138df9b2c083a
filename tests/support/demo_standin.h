#pragma once

#include "support/standin_process.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

// A fresh demo club on a stand-in process of its own, and a token of its admin to change it as
// another device of the club would. It stands for its process (`standin->fail(...)`,
// `*standin`).
struct DemoStandin {
  // Starts the process and signs its admin in; false (with the reason logged) when either fails.
  bool start();
  void stop() { process.reset(); }
  // A request with the admin's token; `body`, when given, is sent as JSON.
  StandinReply send(const QByteArray &method, const QString &path,
                    const QJsonValue &body = QJsonValue::Undefined);

  StandinProcess *operator->() const { return process.get(); }
  StandinProcess &operator*() const { return *process; }

  std::unique_ptr<StandinProcess> process;
  QString adminToken;
};

// The bodies of the requests the panel sent with this method and path, as JSON objects.
QList<QJsonObject> bodiesOf(StandinProcess &standin, const QString &method, const QString &path);
// How many requests the panel sent with this method whose path starts with the prefix.
int countOf(StandinProcess &standin, const QString &method, const QString &pathPrefix);
