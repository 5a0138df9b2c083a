/*
 * Decides whether a navigation may stay where it is or must go elsewhere, from the session, the
 * selected club's record and the requested location. redirect first sees to it that a manager has
 * a manageable club selected, then leaves the choice to redirectLocation, which depends on its
 * arguments alone and returns nothing for "stay". RouterNotifier also tells its listeners when the
 * session, the selection or the club's record changes, so that the decision can be taken again.
 */
#include "providers/router_providers.h"

#include "core/ui/action.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"

#include <QDebug>

namespace {

const QString loginPath = QStringLiteral("/login");
const QString registerPath = QStringLiteral("/register");
const QString bootPath = QStringLiteral("/boot");
const QString onboardingPath = QStringLiteral("/onboarding");
const QString clubOnboardingLocation = QStringLiteral("/onboarding?club=1");
const QString todayPath = QStringLiteral("/today");

} // namespace

std::optional<QString> redirectLocation(const AsyncValue<AuthState> &session,
                                        const std::optional<ClubOut> &club,
                                        const RouteState &location) {
  // While the session loads nobody is moved, so a signed-in user is not sent to the login page in
  // the meantime.
  if (session.isLoading()) {
    return std::nullopt;
  }
  // A session in error counts as signed out, whatever value it may still carry.
  const AuthState *value = session.hasError() ? nullptr : session.valueOrNull();
  const bool signedIn = value && value->isSignedIn();
  const bool manager = value && value->hasClubAdminRole();
  // The comparisons look at the path only; the query decides between the two onboardings.
  const QString path = locationPath(location.matchedLocation.isEmpty() ? location.location
                                                                       : location.matchedLocation);
  const bool onLogin = path == loginPath;
  const bool onRegister = path == registerPath;
  const bool onBoot = path == bootPath;
  const bool onOnboarding = path == onboardingPath;
  const bool clubOnboarding =
      onOnboarding && location.queryParameter(QStringLiteral("club")) == QLatin1String("1");
  const bool newClubOnboarding = onOnboarding && !clubOnboarding;

  // The cases run from the least access to the most, and the first that fits decides. Each lets
  // its own target through, or the redirect would repeat without end.
  if (!signedIn) {
    if (onLogin || onRegister) {
      return std::nullopt;
    }
    return loginPath;
  }
  if (!manager) {
    // Without a managing role "/onboarding" may stay, while "/onboarding?club=1" is sent to the
    // plain path.
    if (newClubOnboarding) {
      return std::nullopt;
    }
    return onboardingPath;
  }
  // No club record is at hand: only the login and boot pages are left for today, and its arrival
  // notifies the listeners.
  if (!club) {
    if (onLogin || onBoot) {
      return todayPath;
    }
    return std::nullopt;
  }
  if (!club->onboardingCompleted) {
    if (clubOnboarding) {
      return std::nullopt;
    }
    return clubOnboardingLocation;
  }
  if (onLogin || onBoot || onOnboarding) {
    return todayPath;
  }
  return std::nullopt;
}

RouterNotifier::RouterNotifier(Ref ref) : ref_(std::move(ref)) {
  // The notifier lives in its provider for the whole process, as do these subscriptions; the
  // weak pointer only guards the last moments of the container's teardown.
  const QPointer<RouterNotifier> self(this);
  const auto notify = [self](const auto &) {
    if (self) {
      self->notifyListeners();
    }
  };
  ref_.listen(authControllerProvider, notify);
  ref_.listen(selectedClubIdProvider, notify);
  ref_.listen(clubDetailProvider, notify);
}

std::optional<QString> RouterNotifier::redirect(const RouteState &location) {
  const AsyncValue<AuthState> session = ref_.read(authControllerProvider);
  if (!session.isLoading() && !session.hasError()) {
    if (const AuthState *value = session.valueOrNull();
        value && value->isSignedIn() && value->hasClubAdminRole()) {
      // Started but not awaited: the decision below may still rest on the old club, and the change
      // of selection notifies the listeners.
      ensureClubSelected(*value);
    }
  }
  return redirectLocation(session, loadedClub(ref_.read(clubDetailProvider)), location);
}

void RouterNotifier::ensureClubSelected(const AuthState &session) {
  const std::optional<QString> selected = ref_.read(selectedClubIdProvider);
  const QList<ClubMemberOut> manageable = session.adminClubs();
  if (selected) {
    // A selection that is still manageable is kept; otherwise the first manageable club replaces
    // it.
    for (const ClubMemberOut &role : manageable) {
      if (role.clubId == *selected) {
        return;
      }
    }
  }
  if (manageable.isEmpty()) {
    return;
  }
  // Nobody waits for the selection; a failure of it is logged.
  Ref ref = ref_;
  const QString clubId = manageable.first().clubId;
  runAction(
      this,
      [ref, clubId]() mutable {
        return ref.call(selectedClubIdProvider, &SelectedClubNotifier::select, clubId);
      },
      [] {},
      [](const ActionFailure &failure) {
        qWarning().noquote() << "[Router] no se pudo seleccionar el club:" << failure.details;
      });
}

const Provider<std::shared_ptr<RouterNotifier>> routerNotifierProvider([](Ref &ref) {
  return std::make_shared<RouterNotifier>(ref);
});
