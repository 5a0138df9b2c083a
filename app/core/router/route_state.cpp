/*
 * Splits a location into the path that routes are matched on and the query values that pages read.
 * No route is known here, so fullPath and pathParameters stay empty.
 */
#include "core/router/route_state.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

QString locationPath(const QString &location) {
  QString path = location;
  const qsizetype cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
  if (cut >= 0) {
    path.truncate(cut);
  }
  if (!path.startsWith(QLatin1Char('/'))) {
    path.prepend(QLatin1Char('/'));
  }
  // The size test keeps the root as "/"; "/players//?x=1" ends as "/players".
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
    path.chop(1);
  }
  return path;
}

RouteState RouteState::parse(const QString &location) {
  RouteState state;
  state.location = location;
  state.matchedLocation = locationPath(location);
  const qsizetype mark = location.indexOf(QLatin1Char('?'));
  if (mark >= 0) {
    QString query = location.mid(mark + 1);
    const qsizetype hash = query.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
      query.truncate(hash);
    }
    const QUrlQuery parsed(query);
    for (const auto &[key, value] : parsed.queryItems(QUrl::FullyDecoded)) {
      // A repeated key keeps its last value: "a=1&a=2" gives 2.
      state.queryParameters.insert(key, value);
    }
  }
  return state;
}
