#pragma once

#include <QHash>
#include <QString>

// What a page builder and a redirect see of the location being opened.
struct RouteState {
  // The whole location, query included: "/onboarding?club=1".
  QString location;
  // The path that the route matched, without query: "/players/42".
  QString matchedLocation;
  // The route's full pattern: "/players/:userId"; empty when nothing matched.
  QString fullPath;
  QHash<QString, QString> pathParameters;
  QHash<QString, QString> queryParameters;

  QString pathParameter(const QString &name) const { return pathParameters.value(name); }
  QString queryParameter(const QString &name) const { return queryParameters.value(name); }

  // A state for a location that is only parsed (no route yet): path and query split.
  static RouteState parse(const QString &location);
};

// The path of a location, without query or fragment, with no trailing slash (but "/").
QString locationPath(const QString &location);
