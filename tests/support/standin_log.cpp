#include "support/standin_log.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<QJsonObject> loggedRequests(StandinFixture &standin, const QString &method,
                                  const QString &path, bool prefix) {
  QList<QJsonObject> found;
  const QJsonArray log = standin.client.get(QStringLiteral("/__standin/requests")).json().toArray();
  for (const QJsonValue &entry : log) {
    const QJsonObject request = entry.toObject();
    // The query is cut off first, so "/api/clubs?limit=5" is compared as "/api/clubs". With
    // `prefix`, that path also matches "/api/clubs/c-1".
    const QString logged = request.value("path").toString().section(QLatin1Char('?'), 0, 0);
    if (request.value("method").toString() == method &&
        (prefix ? logged.startsWith(path) : logged == path)) {
      found << request;
    }
  }
  return found;
}

QJsonObject loggedBody(const QJsonObject &request) {
  // A body that is not a JSON object gives an empty object.
  return QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
}
