/*
 * Turns a path's segments into a store collection, or a collection and an item id, and the HTTP
 * method into the matching store call. isCollectionPath has to accept the segments before
 * handleCollection gets them, since the latter reads the first segment, and the second under
 * "clubs", without checking that they exist.
 */
#include "collection_routes.h"

#include "body_reader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

StandinResponse notFound() {
  return StandinResponse::detail(404, QStringLiteral("No se encontró el recurso"));
}

StandinResponse methodNotAllowed() {
  return StandinResponse::detail(405, QStringLiteral("Método no permitido"));
}

QJsonObject bodyObject(const RouteContext &context) {
  return BodyReader(context.body).object();
}

} // namespace

bool isCollectionPath(const QStringList &segments) {
  if (segments.isEmpty())
    return false;
  const QString &area = segments.first();
  if (area == QLatin1String("auth") || area == QLatin1String("support"))
    return false;
  // A club itself is not a plain item, so "clubs" and "clubs/c1" are refused; "clubs/c1/courts"
  // passes.
  if (area == QLatin1String("clubs") && segments.size() < 3)
    return false;
  for (const QString &segment : segments) {
    if (segment.isEmpty())
      return false;
  }
  return true;
}

StandinResponse handleCollection(StandinState &state, RouteContext &context,
                                 const QStringList &segments) {
  const QString &method = context.request.method;
  const bool underClub = segments.first() == QLatin1String("clubs");
  // "clubs/c1/courts" has three segments and is a collection; "clubs/c1/courts/7" has four and is
  // item "7" of it.
  if (segments.size() % 2 == 1) {
    const QString collection = segments.join(QLatin1Char('/'));
    if (method == QLatin1String("GET")) {
      QJsonArray items;
      for (const QJsonObject &item : state.store.list(collection))
        items.append(item);
      return StandinResponse::json(200, items);
    }
    if (method == QLatin1String("POST")) {
      // The caller can't choose the id or the creation time, and the club id from the path
      // overrides one in the body.
      QJsonObject item = bodyObject(context);
      item.remove(QStringLiteral("id"));
      item.remove(QStringLiteral("created_at"));
      if (underClub)
        item.insert(QStringLiteral("club_id"), segments.at(1));
      return StandinResponse::json(201, state.store.insert(collection, item));
    }
    return methodNotAllowed();
  }

  const QString collection = segments.mid(0, segments.size() - 1).join(QLatin1Char('/'));
  const QString id = segments.last();
  std::optional<QJsonObject> item;
  if (method == QLatin1String("GET"))
    item = state.store.get(collection, id);
  else if (method == QLatin1String("PUT"))
    item = state.store.replace(collection, id, bodyObject(context));
  else if (method == QLatin1String("PATCH"))
    item = state.store.merge(collection, id, bodyObject(context));
  else if (method == QLatin1String("DELETE"))
    return state.store.remove(collection, id) ? StandinResponse::noContent() : notFound();
  else
    return methodNotAllowed();
  // An empty result means the store had no such item.
  return item ? StandinResponse::json(200, *item) : notFound();
}
