#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Builders that declare the stand-in's paths. Every path is declared with its verbs; anything
// else answers 404 and a known path under another verb 405. Under "/clubs/{clubId}" any member
// of the club reads and the managing roles write; elsewhere any signed-in account does.
//
//   addCollection(routes, state, "/clubs/{clubId}/courts",
//                 {.idPrefix = "{clubId}-court", .fields = {{"name", FieldType::Text}}});
//   addDocument(routes, state, "/clubs/{clubId}/printer-config", {.defaults = {...}});
//   addAction(routes, "POST", "/clubs/{clubId}/tabs/{tabId}/settle", handler);

enum class FieldType { Text, Integer, Number, Bool, Object, List };

// A key that a created or replaced item must carry (or, when not required, may carry) with
// a value of that type; a partial update checks the type of what it brings.
struct FieldCheck {
  QString key{};
  FieldType type = FieldType::Text;
  bool required = true;
};

// A query parameter that a list honours.
enum class FilterKind {
  Equals, // the item's field, as text, equals the value
  From,   // the item's time (or day) is at or after the value
  Before, // the item's time (or day) is before the value
  Search, // any of the fields holds the text, without regard to case
  Unread, // with the value "true", only items whose field is null
};
struct QueryFilter {
  QString param{};
  FilterKind kind = FilterKind::Equals;
  QStringList fields{};
};

struct CollectionSpec {
  // Ids of created items: "<prefix>-<n>", with placeholders filled ("{clubId}-court").
  QString idPrefix{};
  QList<FieldCheck> fields{};
  QList<QueryFilter> filters{};
  // "limit" and "offset" page the list.
  bool paged = false;
  // Which verbs are declared: list (GET) always; create (POST); on "{pattern}/{itemId}": read
  // (GET), replace (PUT), merge (PATCH), remove (DELETE).
  bool create = true;
  bool read = true;
  bool replace = true;
  bool merge = true;
  bool remove = true;
};

struct DocumentSpec {
  QList<FieldCheck> fields{};
  // What GET answers before anything was stored (placeholders are not filled here).
  QJsonObject defaults{};
  bool replace = true;
  bool merge = false;
};

// Items under "/clubs/{clubId}" carry that club's "club_id"; a path with "me" in it belongs
// to the signed-in account, and each account sees only its own items.
void addCollection(ServiceRouteTable &routes, StandinState &state, const QString &pattern,
                   const CollectionSpec &spec);
void addDocument(ServiceRouteTable &routes, StandinState &state, const QString &pattern,
                 const DocumentSpec &spec);
void addAction(ServiceRouteTable &routes, const QString &method, const QString &pattern,
               RouteHandler handler, RouteBody body = RouteBody::Json);

// The store path of the collection or document a route names, its placeholders filled and
// "me" replaced by the account ("clubs/club-demo/courts", "users/user-1/notifications").
QString storePath(const QString &pattern, const RouteContext &context);

// The collections and documents the demo data fills and the panel reads.
void addResourceRoutes(ServiceRouteTable &routes, StandinState &state);
