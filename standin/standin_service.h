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

private:
  StandinResponse route(const StandinRequest &request);
  StandinResponse routeApi(const StandinRequest &request, const QStringList &segments);
  QString authenticate(const StandinRequest &request) const;
  void checkClubAccess(const QString &userId, const QString &clubId) const;

  StandinState &state_;
  RouteTable routes_;
};
