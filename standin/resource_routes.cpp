/*
 * Turns specs of collections and documents into route handlers that check a JSON body, stamp its
 * owner and read or write the shared store. A route pattern gives both the URL to match and,
 * through storePath, the place in the store, so the list and item routes of a collection meet at
 * the same path. Writes run in one order: check the fields, drop the keys a caller may not set,
 * add the club, then store. The handlers keep a reference to the state, which must outlive the
 * route table, and copies of their pattern and spec.
 */
#include "resource_routes.h"

#include "body_reader.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// storePath cuts a pattern at exactly this segment. A placeholder of another name, such as
// "{productId}", is filled and kept as part of the path.
const QString itemPlaceholder = QStringLiteral("{itemId}");

// Access follows from the pattern and the verb alone: a pattern without "{clubId}" needs just a
// signed-in account, and under a club each verb but GET counts as a write, even a POST that
// changes nothing.
RouteAccess accessFor(const QString &method, const QString &pattern) {
  if (!pattern.contains(QLatin1String("{clubId}")))
    return RouteAccess::SignedIn;
  return method == QLatin1String("GET") ? RouteAccess::ClubRead : RouteAccess::ClubWrite;
}

// Puts the route's parameters into a text: with clubId "club-demo", "{clubId}-court" becomes
// "club-demo-court". A placeholder that has no parameter stays as it is.
QString filled(QString text, const RouteContext &context) {
  for (auto it = context.params.begin(); it != context.params.end(); ++it)
    text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
  return text;
}

// Checks one field by calling the reader for its type and discarding the value; a wrong type
// leaves by exception. With partial set, even a required key may be missing, which is what lets a
// PATCH bring a single field.
void checkField(const BodyReader &body, const FieldCheck &check, bool partial) {
  if (!body.has(check.key)) {
    if (check.required && !partial)
      body.requiredText(check.key); // throws the usual "Falta el campo" answer
    return;
  }
  switch (check.type) {
  case FieldType::Text:
    body.requiredText(check.key);
    break;
  case FieldType::Integer:
    body.requiredInteger(check.key);
    break;
  case FieldType::Number:
    // isDouble holds for every JSON number, whole or not, so 3 and 3.5 both pass, while Integer
    // fields go through requiredInteger.
    if (!body.object().value(check.key).isDouble())
      throw HttpError(422, QStringLiteral("El campo \"%1\" debe ser un número").arg(check.key));
    break;
  case FieldType::Bool:
    body.requiredBool(check.key);
    break;
  case FieldType::Object:
    if (!body.object().value(check.key).isObject())
      throw HttpError(422, QStringLiteral("El campo \"%1\" debe ser un objeto").arg(check.key));
    break;
  case FieldType::List:
    body.requiredArray(check.key);
    break;
  }
}

// The body as an object whose fields passed their checks.
QJsonObject checkedBody(const RouteContext &context, const QList<FieldCheck> &fields,
                        bool partial) {
  const BodyReader body(context.body);
  // Keys that no check names are not refused; they stay in the item and are stored with it.
  for (const FieldCheck &check : fields)
    checkField(body, check, partial);
  QJsonObject item = body.object();
  // The id and the creation time are dropped so that a body can neither choose nor change them.
  item.remove(QStringLiteral("id"));
  item.remove(QStringLiteral("created_at"));
  return item;
}

// Owner keys come from the path, never from the body.
QJsonObject owned(QJsonObject item, const RouteContext &context) {
  // insert overwrites, so a "club_id" sent in the body gives way to the one in the path. Patterns
  // without a club leave the item untouched.
  if (context.params.contains(QStringLiteral("clubId")))
    item.insert(QStringLiteral("club_id"), context.param(QStringLiteral("clubId")));
  return item;
}

// An absent or empty parameter gives the fallback. "20" gives 20, while "-1", "abc" and a number
// too large for an int answer 422.
int queryNumber(const RouteContext &context, const QString &key, int fallback) {
  const QString text = context.request.queryValue(key);
  if (text.isEmpty())
    return fallback;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0)
    throw HttpError(
        422, QStringLiteral("El parámetro \"%1\" debe ser un número entero no negativo").arg(key));
  return value;
}

// Gives a field as the text a query parameter would hold, so true equals "true" and the number 5
// equals "5".
QString fieldText(const QJsonValue &value) {
  if (value.isString())
    return value.toString();
  if (value.isBool())
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.isDouble())
    return QString::number(value.toDouble());
  // Null, missing, list and object fields read as empty. listItems skips empty filter values, so
  // such a field matches neither Equals nor Search.
  return {};
}

// Times compare as instants when both read as times, else as their texts (days).
int compareTimes(const QString &item, const QString &bound) {
  // Comparing instants makes "2024-05-01T10:00:00Z" equal to "2024-05-01T07:00:00-03:00", which a
  // comparison of texts would tell apart.
  const QDateTime a = QDateTime::fromString(item, Qt::ISODateWithMs);
  const QDateTime b = QDateTime::fromString(bound, Qt::ISODateWithMs);
  if (a.isValid() && b.isValid())
    return a < b ? -1 : (a == b ? 0 : 1);
  return QString::compare(item, bound);
}

bool passes(const QJsonObject &item, const QueryFilter &filter, const QString &value) {
  // Every kind except Search looks at the first field alone; the others in the list are ignored.
  const QString field = filter.fields.value(0);
  switch (filter.kind) {
  case FilterKind::Equals:
    return fieldText(item.value(field)) == value;
  case FilterKind::From:
    return item.value(field).isString() && compareTimes(item.value(field).toString(), value) >= 0;
  case FilterKind::Before: {
    // A day alone as the bound takes that whole day in.
    const QDate day = QDate::fromString(value, Qt::ISODate);
    // With "2024-05-10" the bound becomes the start of 2024-05-11 in local time, so an item at
    // 23:30 local time on the 10th still passes. A bound that carries a time of day is used as
    // given.
    const QString bound = value.size() == 10 && day.isValid()
                              ? day.addDays(1).startOfDay().toString(Qt::ISODateWithMs)
                              : value;
    return item.value(field).isString() && compareTimes(item.value(field).toString(), bound) < 0;
  }
  case FilterKind::Search:
    for (const QString &key : filter.fields) {
      if (fieldText(item.value(key)).contains(value, Qt::CaseInsensitive))
        return true;
    }
    return false;
  case FilterKind::Unread:
    // Values other than "true" switch this filter off, so "false" lists read and unread items
    // alike. A field that is missing counts as unread, as null does.
    return value != QLatin1String("true") || item.value(field).isNull() ||
           item.value(field).isUndefined();
  }
  return true;
}

// Filters combine, since each one removes items from what the earlier ones left. Paging comes
// last, so offset and limit count matching items and not stored ones.
StandinResponse listItems(StandinState &state, const RouteContext &context, const QString &pattern,
                          const CollectionSpec &spec) {
  QList<QJsonObject> items = state.store.list(storePath(pattern, context));
  for (const QueryFilter &filter : spec.filters) {
    const QString value = context.request.queryValue(filter.param);
    if (value.isEmpty())
      continue;
    items.removeIf([&](const QJsonObject &item) { return !passes(item, filter, value); });
  }
  if (spec.paged) {
    const int offset = queryNumber(context, QStringLiteral("offset"), 0);
    // Without a limit the page runs to the end of the list. An offset past the end gives an empty
    // list and a limit of 0 does too, neither being an error.
    const int limit = queryNumber(context, QStringLiteral("limit"), int(items.size()));
    items = items.mid(offset, limit);
  }
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(item);
  return StandinResponse::json(200, list);
}

StandinResponse notFound() {
  return StandinResponse::detail(404, QStringLiteral("No se encontró el recurso"));
}

QString itemIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("itemId"));
}

// PUT replaces the item's fields (its id, club and creation time stay); PATCH merges into them.
void addItemWrite(ServiceRouteTable &routes, StandinState &state, const QString &item,
                  const CollectionSpec &spec, bool partial) {
  // One handler serves both verbs: partial picks the verb, relaxes the field checks and chooses
  // between merge and replace in the store.
  addAction(routes, partial ? QStringLiteral("PATCH") : QStringLiteral("PUT"), item,
            [&state, item, spec, partial](RouteContext &context) {
              const QString path = storePath(item, context);
              const QJsonObject fields = owned(checkedBody(context, spec.fields, partial), context);
              // Both store calls give back an optional that is empty when the id is unknown, so a
              // PUT to a new id answers 404 and does not create the item.
              const auto stored = partial ? state.store.merge(path, itemIdOf(context), fields)
                                          : state.store.replace(path, itemIdOf(context), fields);
              return stored ? StandinResponse::json(200, *stored) : notFound();
            });
}

} // namespace

// Turns a pattern into a store path without a leading slash: "/clubs/{clubId}/courts/{itemId}"
// becomes "clubs/club-demo/courts" for the club "club-demo".
QString storePath(const QString &pattern, const RouteContext &context) {
  QStringList segments;
  for (const QString &segment : pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // Stopping here gives an item route the path of its collection; the item's id goes to the
    // store separately.
    if (segment == itemPlaceholder)
      break;
    // "me" is replaced when it is the whole segment, so a longer word that contains it is left
    // alone.
    segments.append(segment == QLatin1String("me") ? context.userId : filled(segment, context));
  }
  return segments.join(QLatin1Char('/'));
}

// Declares a route with the access that its pattern and verb imply. Handlers can therefore count
// on the caller's role having been named in the table and do not check it themselves.
void addAction(ServiceRouteTable &routes, const QString &method, const QString &pattern,
               RouteHandler handler, RouteBody body) {
  routes.add(method, pattern, accessFor(method, pattern), std::move(handler), body);
}

// The list route is declared without condition, the others by their flags. A flag must be false
// when a hand-written handler is to serve the same verb and path, since the table takes the first
// route that fits.
void addCollection(ServiceRouteTable &routes, StandinState &state, const QString &pattern,
                   const CollectionSpec &spec) {
  const QString item = pattern + QLatin1Char('/') + itemPlaceholder;
  addAction(routes, QStringLiteral("GET"), pattern, [&state, pattern, spec](RouteContext &context) {
    return listItems(state, context, pattern, spec);
  });
  if (spec.create) {
    addAction(
        routes, QStringLiteral("POST"), pattern, [&state, pattern, spec](RouteContext &context) {
          // A create passes partial as false, so each required field must be there.
          QJsonObject created = owned(checkedBody(context, spec.fields, false), context);
          // Items under the caller's own path record their account, taken from the sign-in and
          // overwriting a "user_id" in the body.
          if (pattern.contains(QLatin1String("/me/")))
            created.insert(QStringLiteral("user_id"), context.userId);
          return StandinResponse::json(201, state.store.insert(storePath(pattern, context), created,
                                                               filled(spec.idPrefix, context)));
        });
  }
  if (spec.read) {
    addAction(routes, QStringLiteral("GET"), item, [&state, item](RouteContext &context) {
      const auto found = state.store.get(storePath(item, context), itemIdOf(context));
      return found ? StandinResponse::json(200, *found) : notFound();
    });
  }
  if (spec.replace)
    addItemWrite(routes, state, item, spec, false);
  if (spec.merge)
    addItemWrite(routes, state, item, spec, true);
  if (spec.remove) {
    addAction(routes, QStringLiteral("DELETE"), item, [&state, item](RouteContext &context) {
      return state.store.remove(storePath(item, context), itemIdOf(context))
                 ? StandinResponse::noContent()
                 : notFound();
    });
  }
}

void addDocument(ServiceRouteTable &routes, StandinState &state, const QString &pattern,
                 const DocumentSpec &spec) {
  addAction(routes, QStringLiteral("GET"), pattern, [&state, pattern, spec](RouteContext &context) {
    const QString path = storePath(pattern, context);
    // A GET answers the defaults with the club added but does not store them, so reading leaves
    // the document unset.
    return StandinResponse::json(
        200, state.store.document(path).value_or(owned(spec.defaults, context)));
  });
  if (spec.replace) {
    addAction(routes, QStringLiteral("PUT"), pattern,
              [&state, pattern, spec](RouteContext &context) {
                const QJsonObject stored = owned(checkedBody(context, spec.fields, false), context);
                state.store.setDocument(storePath(pattern, context), stored);
                return StandinResponse::json(200, stored);
              });
  }
  if (spec.merge) {
    addAction(routes, QStringLiteral("PATCH"), pattern,
              [&state, pattern, spec](RouteContext &context) {
                const QString path = storePath(pattern, context);
                // The first PATCH starts from the defaults, so it stores them in full along with
                // its changes. Later ones build on what was stored.
                QJsonObject stored = state.store.document(path).value_or(spec.defaults);
                const QJsonObject change = checkedBody(context, spec.fields, true);
                for (auto it = change.begin(); it != change.end(); ++it)
                  stored.insert(it.key(), it.value());
                // The owner is stamped after the merge, so a "club_id" among the changes cannot
                // survive.
                stored = owned(stored, context);
                state.store.setDocument(path, stored);
                return StandinResponse::json(200, stored);
              });
  }
}

void addResourceRoutes(ServiceRouteTable &routes, StandinState &state) {
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/courts"),
                {.idPrefix = QStringLiteral("{clubId}-court"),
                 .fields = {{QStringLiteral("name"), FieldType::Text},
                            {QStringLiteral("is_covered"), FieldType::Bool, false},
                            {QStringLiteral("price_per_slot_cents"), FieldType::Integer, false},
                            {QStringLiteral("slot_duration_minutes"), FieldType::Integer, false}}});
  // The list comes from the collection builder; the PUT below is on the collection's own path,
  // which the builder's item routes do not cover.
  addCollection(
      routes, state, QStringLiteral("/clubs/{clubId}/schedule"),
      {.create = false, .read = false, .replace = false, .merge = false, .remove = false});
  // The week is stored whole: the rows sent take the place of every stored day.
  addAction(routes, QStringLiteral("PUT"), QStringLiteral("/clubs/{clubId}/schedule"),
            [&state](RouteContext &context) {
              const QString clubId = context.param(QStringLiteral("clubId"));
              QList<QJsonObject> week;
              QJsonArray stored;
              for (const QJsonValue &value :
                   BodyReader(context.body).requiredArray(QStringLiteral("schedules"))) {
                const BodyReader row(value);
                const int day = row.requiredInteger(QStringLiteral("day_of_week"));
                QJsonObject item = row.object();
                // The id is built from the club and the day, as in "club-demo-day-3", so a day
                // keeps its id each time the week is sent, whatever id the row brought.
                item.insert(QStringLiteral("id"), QStringLiteral("%1-day-%2").arg(clubId).arg(day));
                item.insert(QStringLiteral("club_id"), clubId);
                week.append(item);
                stored.append(item);
              }
              // The stored week changes once all rows have been read, so a refused row leaves the
              // earlier week whole.
              state.store.replaceAll(storePath(QStringLiteral("/clubs/{clubId}/schedule"), context),
                                     week);
              return StandinResponse::json(200, stored);
            });
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/pricing-rules"),
                {.idPrefix = QStringLiteral("{clubId}-rule"),
                 .fields = {{QStringLiteral("day_of_week"), FieldType::Integer},
                            {QStringLiteral("start_minute"), FieldType::Integer},
                            {QStringLiteral("end_minute"), FieldType::Integer},
                            {QStringLiteral("price_cents"), FieldType::Integer}},
                 .read = false,
                 .replace = false,
                 .merge = false});
  // The two filters together find closures that overlap a span: from_at looks at the end and to_at
  // at the start. A closure from the 10th to the 12th is listed for from_at and to_at both on the
  // 11th, though it neither starts nor ends that day.
  addCollection(
      routes, state, QStringLiteral("/clubs/{clubId}/closures"),
      {.idPrefix = QStringLiteral("{clubId}-closure"),
       .fields = {{QStringLiteral("starts_at"), FieldType::Text},
                  {QStringLiteral("ends_at"), FieldType::Text}},
       .filters = {{QStringLiteral("from_at"), FilterKind::From, {QStringLiteral("ends_at")}},
                   {QStringLiteral("to_at"), FilterKind::Before, {QStringLiteral("starts_at")}}},
       .read = false,
       .replace = false,
       .merge = false});
  addCollection(
      routes, state, QStringLiteral("/players"),
      {.filters = {{QStringLiteral("q"),
                    FilterKind::Search,
                    {QStringLiteral("display_name"), QStringLiteral("city")}},
                   {QStringLiteral("city"), FilterKind::Equals, {QStringLiteral("city")}}},
       .paged = true,
       .create = false,
       .read = false,
       .replace = false,
       .merge = false,
       .remove = false});
  addCollection(routes, state, QStringLiteral("/users/me/notifications"),
                {.filters = {{QStringLiteral("unread_only"),
                              FilterKind::Unread,
                              {QStringLiteral("read_at")}}},
                 .paged = true,
                 .create = false,
                 .read = false,
                 .replace = false,
                 .merge = false,
                 .remove = false});
  // Marks the account's own notifications; ids of other accounts' are ignored.
  addAction(routes, QStringLiteral("POST"), QStringLiteral("/users/me/notifications/read"),
            [&state](RouteContext &context) {
              const QJsonArray ids = BodyReader(context.body).requiredArray(QStringLiteral("ids"));
              const QString path = storePath(QStringLiteral("/users/me/notifications"), context);
              for (const QJsonValue &id : ids) {
                const auto item = state.store.get(path, id.toString());
                // A notification that already has a time keeps it, so marking it twice does not
                // move the moment it was read.
                if (item && item->value(QStringLiteral("read_at")).isNull())
                  state.store.merge(path, id.toString(), {{QStringLiteral("read_at"), nowIso()}});
              }
              return StandinResponse::noContent();
            });
}
