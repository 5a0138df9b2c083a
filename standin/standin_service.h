#pragma once

#include "route_table.h"
#include "standin_http.h"
#include "standin_state.h"

// Answers one request of the panel: "/health" and uploaded files at the root, the service's
// paths under "/api". It never throws: every failure becomes a status with a "detail".
class StandinService {
public:
  explicit StandinService(StandinState &state);

  StandinResponse handle(const StandinRequest &request);
  // The paths it serves under "/api"; anything else answers 404, a wrong verb 405.
  const ServiceRouteTable &routes() const { return routes_; }

private:
  StandinResponse route(const StandinRequest &request);
  StandinResponse routeApi(const StandinRequest &request, const QStringList &segments);
  QString authenticate(const StandinRequest &request) const;
  // Any role in the club reads; a managing role writes.
  void checkClubAccess(const QString &userId, const QString &clubId, bool writes) const;

  StandinState &state_;
  ServiceRouteTable routes_;
};
