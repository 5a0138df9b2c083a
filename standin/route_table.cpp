/*
 * Keeps routes in the order they were declared and finds one by comparing path segments in turn.
 * The first route whose path and method both fit wins, so a literal path must be declared before a
 * placeholder that would also accept it under the same method.
 */
#include "route_table.h"

namespace {

bool isPlaceholder(const QString &segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

bool matchPattern(const QStringList &pattern, const QStringList &segments,
                  QHash<QString, QString> &params) {
  if (pattern.size() != segments.size())
    return false;
  QHash<QString, QString> found;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (isPlaceholder(pattern[i])) {
      if (segments[i].isEmpty())
        return false;
      found.insert(pattern[i].mid(1, pattern[i].size() - 2), segments[i]);
    } else if (pattern[i] != segments[i]) {
      return false;
    }
  }
  // The caller's parameters are written after the whole path has matched; a failed match leaves
  // them alone.
  params = found;
  return true;
}

} // namespace

void ServiceRouteTable::add(const QString &method, const QString &pattern, RouteAccess access,
                            RouteHandler handler, RouteBody body) {
  routes_.append(
      {method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), access, body, handler});
}

ServiceRouteTable::Match ServiceRouteTable::find(const QString &method,
                                                 const QStringList &segments) const {
  Match match;
  for (const ServiceRoute &route : routes_) {
    QHash<QString, QString> params;
    if (!matchPattern(route.pattern, segments, params))
      continue;
    // Set before the method is compared, so a null route with pathKnown true tells a wrong verb
    // from an unknown path.
    match.pathKnown = true;
    if (route.method == method) {
      // Points into the list itself, so a later add can leave it dangling.
      match.route = &route;
      match.params = params;
      return match;
    }
  }
  return match;
}
