#pragma once

#include "standin_http.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Who may call a route: anyone, any signed-in account, any account with a role in the club
// named by the route's {clubId} (reads), or an account with a managing role there (writes).
enum class RouteAccess { Public, SignedIn, ClubRead, ClubWrite };

// How a route reads its body: as JSON (a malformed body is refused) or as raw bytes.
enum class RouteBody { Json, Raw };

struct RouteContext {
  const StandinRequest &request;
  QHash<QString, QString> params;
  QJsonValue body; // undefined when the request had no body
  QString userId;  // empty on public routes

  QString param(const QString &name) const { return params.value(name); }
};

using RouteHandler = std::function<StandinResponse(RouteContext &)>;

struct ServiceRoute {
  QString method;
  QStringList pattern; // literal segments and "{name}" placeholders
  RouteAccess access;
  RouteBody body;
  RouteHandler handler;
};

class ServiceRouteTable {
public:
  void add(const QString &method, const QString &pattern, RouteAccess access, RouteHandler handler,
           RouteBody body = RouteBody::Json);

  struct Match {
    const ServiceRoute *route = nullptr;
    QHash<QString, QString> params;
    bool pathKnown = false; // some route has this path, perhaps under another verb
  };
  Match find(const QString &method, const QStringList &segments) const;

  // Every route as declared, for the checks that compare them with the panel's calls.
  const QList<ServiceRoute> &routes() const { return routes_; }

private:
  QList<ServiceRoute> routes_;
};
