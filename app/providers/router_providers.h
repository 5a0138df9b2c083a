#pragma once

#include "core/router/refresh_listenable.h"
#include "core/router/route_state.h"
#include "core/state/state.h"
#include "models/club_records.h"
#include "providers/auth_state.h"

#include <QString>

#include <memory>
#include <optional>

class Router;

// The central rule of every navigation, from the session and the selected club's record
// alone: where to go instead of `location`, or nothing to stay. A session that is loading
// keeps everyone where they are; one in error counts as signed out. `club` is the loaded
// record of the selected club as loadedClub() reads it (club_providers.h).
std::optional<QString> redirectLocation(const AsyncValue<AuthState> &session,
                                        const std::optional<ClubOut> &club,
                                        const RouteState &location);

// Tells the router to apply the redirect again whenever the session, the selected club or its
// record changes, and makes sure that a manager always works on a club of their own.
class RouterNotifier : public RefreshListenable {
  Q_OBJECT
public:
  // Subscribes to the three providers through `ref` without rebuilding anything; the first
  // subscription starts the session's restore.
  explicit RouterNotifier(Ref ref);

  std::optional<QString> redirect(const RouteState &location);
  // When the selected club is none or not one the session can manage, selects the first
  // manageable club, without waiting for it; a failure of that selection is logged only.
  void ensureClubSelected(const AuthState &session);

private:
  Ref ref_;
};

extern const Provider<std::shared_ptr<RouterNotifier>> routerNotifierProvider;

// The one router of the app, over the route table and the redirect of routerNotifierProvider.
// It is defined with the route table (app/screens/app_routes.cpp), which knows the screens
// that this layer cannot see.
extern const Provider<std::shared_ptr<Router>> appRouterProvider;
inline const auto &goRouterProvider = appRouterProvider;
