#include "support/demo_standin.h"

#include "demo_data.h"

#include <QJsonArray>

bool DemoStandin::start() {
  process = std::make_unique<StandinProcess>();
  if (!process->start()) {
    qWarning("%s", qPrintable(process->errorString()));
    return false;
  }
  const std::optional<QJsonObject> token = process->signIn(demo::demoAdminEmail);
  if (!token) {
    return false;
  }
  adminToken = token->value(QStringLiteral("access_token")).toString();
  return true;
}

StandinReply DemoStandin::send(const QByteArray &method, const QString &path,
                               const QJsonValue &body) {
  // Undefined means no body at all; a JSON null still goes out through sendJson().
  if (body.isUndefined()) {
    return process->client().send(
        method, path, {}, {{"Authorization", QByteArrayLiteral("Bearer ") + adminToken.toUtf8()}});
  }
  return process->client().sendJson(method, path, body, adminToken);
}

QList<QJsonObject> bodiesOf(StandinProcess &standin, const QString &method, const QString &path) {
  return standin.requestBodies(method, path);
}

// The method must match exactly, the path only at its start: "/a" also counts "/a/1" and "/ab".
int countOf(StandinProcess &standin, const QString &method, const QString &pathPrefix) {
  int count = 0;
  for (const QJsonValue &request : standin.requests()) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString().startsWith(pathPrefix)) {
      ++count;
    }
  }
  return count;
}
