/*
 * Builds the side column and the bottom bar once, then lets render() bring them, the title and the
 * banners in line with the club, the session and the current route. Changes of route, section or
 * window width do no work of their own; they only schedule a render. Choices in the side column or
 * drawer go through activate(), those in the bottom bar through onBottomNavigationChosen(). Where
 * a choice leads to a page, both end in goBranch() or navigate(), and the resulting move brings
 * the next render.
 */
#include "screens/shell/main_shell.h"

#include "core/router/router.h"
#include "core/router/shell_navigation.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/router_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/auth/auth_routes.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/common/main_shell_scope.h"
#include "screens/common/sign_out.h"
#include "screens/players/players_routes.h"
#include "screens/shell/report_problem_dialog.h"
#include "screens/shell/shell_destinations.h"
#include "screens/shell/shell_refresh_key.h"
#include "screens/shell/verify_club_banner.h"
#include "screens/shell/verify_email_banner.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/bottom_navigation_bar.h"
#include "widgets/navigation_drawer.h"
#include "widgets/side_navigation.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace {

const QString untitled = QStringLiteral("Panel");

// The order is a contract with onBottomNavigationChosen(), which switches on the position alone: 2
// is "Torneos", and 4, "Más", opens the drawer instead of a page. Moving an entry here means
// moving its case there.
QList<BottomNavigationDestination> bottomDestinations() {
  return {
      {QStringLiteral("Hoy"), QStringLiteral("calendar_today"), QStringLiteral("today")},
      {QStringLiteral("Reservas"), QStringLiteral("calendar_month"), QStringLiteral("event")},
      {QStringLiteral("Torneos"), QStringLiteral("emoji_events"), QStringLiteral("emoji_events")},
      {QStringLiteral("Jugadores"), QStringLiteral("people_outline"), QStringLiteral("people")},
      {QStringLiteral("Más"), QStringLiteral("more_horiz"), QString()},
  };
}

} // namespace

MainShell::MainShell(ShellNavigation &navigation, QWidget *parent)
    : Screen(parent), navigation_(navigation), title_(untitled) {
  setObjectName(QStringLiteral("mainShell"));
  setAccessibleName(QStringLiteral("Panel"));
  widthTracker_ = new WindowWidthTracker(this);

  auto *row = new QHBoxLayout(body());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  sidePanel_ = new QWidget(body());
  sidePanel_->setObjectName(QStringLiteral("sideNavigationPanel"));
  auto *sideRow = new QHBoxLayout(sidePanel_);
  sideRow->setContentsMargins(0, 0, 0, 0);
  sideRow->setSpacing(0);
  sideNavigation_ = buildShellSideNavigation(title_, false, sidePanel_);
  sideRow->addWidget(sideNavigation_);
  auto *divider = new QFrame(sidePanel_);
  divider->setObjectName(QStringLiteral("sideNavigationVerticalDivider"));
  divider->setProperty("divider", QStringLiteral("vertical"));
  divider->setFixedWidth(1);
  sideRow->addWidget(divider);
  row->addWidget(sidePanel_);
  connect(sideNavigation_, &SideNavigation::entryActivated, this, &MainShell::activate);

  scope_ = new MainShellScope(body());
  auto *column = new QVBoxLayout(scope_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The banners get a layout of their own above the page, so renderBanners() can add and remove
  // them without counting the other widgets of the column.
  bannerColumn_ = new QVBoxLayout();
  bannerColumn_->setSpacing(0);
  column->addLayout(bannerColumn_);
  // The stretch of 1 gives the page all the height that the banners and the bottom bar leave.
  // Without a container the shell is still built, only with no page in it.
  if (QStackedWidget *container = navigation.branchContainer()) {
    column->addWidget(container, 1);
  }
  bottomBar_ = new BottomNavigationBar(bottomDestinations(), scope_);
  for (int index = 0; index < bottomBar_->count(); ++index) {
    bottomBar_->item(index)->setAccessibleName(bottomBar_->item(index)->text());
  }
  column->addWidget(bottomBar_);
  row->addWidget(scope_, 1);
  connect(bottomBar_, &BottomNavigationBar::destinationChosen, this,
          &MainShell::onBottomNavigationChosen);

  // Applied directly, not left to render(), which acts only when the width class differs from
  // wide_. As wide_ starts true, a wide window would look unchanged there and keep its bottom bar
  // beside the side column.
  applyLayout(useSidebarNavigation(widthTracker_->windowWidth()));

  connect(widthTracker_, &WindowWidthTracker::windowWidthChanged, this,
          [this] { scheduleRender(); });
  // Given a function and not a page, because the current page changes as the person moves about.
  new ShellRefreshKey(this, [this] { return navigation_.currentPage(); });
  connect(&navigation.router(), &Router::locationChanged, this, [this] { scheduleRender(); });
  connect(&navigation, &ShellNavigation::currentIndexChanged, this, [this] { scheduleRender(); });
  scheduleRender();
}

void MainShell::render() {
  const std::optional<ClubOut> club = loadedClub(ref().watch(clubDetailProvider));
  const bool verified = ref().watch(isVerifiedClubProvider);
  const AsyncValue<AuthState> session = ref().watch(authControllerProvider);
  // A session in error counts as no session, even if it still holds a value, so the email banner
  // is not shown on its account.
  const AuthState *auth = session.hasError() ? nullptr : session.valueOrNull();
  const QString location = navigation_.router().matchedLocation();
  const int branch = navigation_.currentIndex();

  // Set before renderNavigation(), which reads title_.
  title_ = club ? club->name : untitled;
  // The club banner needs a loaded club: while the club is still unknown, "not verified" alone
  // does not raise it.
  renderBanners(auth && auth->user && !auth->user->emailVerified, club && !verified,
                club ? club->id : QString(), club ? club->name : QString());

  const QStringList highlighted = highlightedShellEntries(location, branch);
  renderNavigation(sideNavigation_, highlighted);
  // Null unless a drawer's navigation exists; an open drawer thus follows the title and the
  // highlight too.
  if (drawerNavigation_) {
    renderNavigation(drawerNavigation_, highlighted);
  }
  bottomBar_->setSelectedIndex(bottomNavigationIndex(location));

  const bool wide = useSidebarNavigation(widthTracker_->windowWidth());
  // Only crossing the limit changes the layout: from 1000 to 950 wide nothing happens, from 950 to
  // 880 the bottom bar replaces the side column.
  if (wide != wide_) {
    applyLayout(wide);
  }
}

void MainShell::applyLayout(bool wide) {
  wide_ = wide;
  sidePanel_->setVisible(wide);
  bottomBar_->setVisible(!wide);
  if (wide) {
    scope_->setFrame({});
    // A drawer left open would repeat the entries the side column now shows.
    if (drawer_) {
      drawer_->close();
    }
  } else {
    scope_->setFrame([this] { openDrawer(); });
  }
}

// Creates or removes a banner only when its condition flips, so repeated renders keep the same
// widget. On removal the pointer is cleared at once, though the widget goes later, so a render in
// between can already create a new one.
void MainShell::renderBanners(bool emailUnverified, bool clubPending, const QString &clubId,
                              const QString &clubName) {
  if (emailUnverified && !emailBanner_) {
    const WeakContainer container(ref().container());
    emailBanner_ = new VerifyEmailBanner(
        [container] {
          return container.call(authControllerProvider, &AuthController::resendVerificationEmail);
        },
        scope_);
    // Position 0 keeps the email banner on top even when the club banner came first.
    bannerColumn_->insertWidget(0, emailBanner_);
  } else if (!emailUnverified && emailBanner_) {
    emailBanner_->deleteLater();
    emailBanner_ = nullptr;
  }
  if (clubPending && !clubBanner_) {
    clubBanner_ = new VerifyClubBanner(clubId, clubName, scope_);
    bannerColumn_->addWidget(clubBanner_);
  } else if (clubPending) {
    // The banner may outlast a change of club, so it is given the current one at each render.
    clubBanner_->setClub(clubId, clubName);
  } else if (clubBanner_) {
    clubBanner_->deleteLater();
    clubBanner_ = nullptr;
  }
}

void MainShell::renderNavigation(SideNavigation *navigation, const QStringList &highlighted) {
  navigation->setTitle(title_);
  navigation->setHighlighted(highlighted);
}

void MainShell::openDrawer() {
  // A second request while a drawer still exists is ignored, so drawers never stack.
  if (wide_ || drawer_) {
    return;
  }
  drawerNavigation_ = buildShellSideNavigation(title_, true);
  // Filled in here because opening the drawer changes neither route nor section, and so schedules
  // no render.
  renderNavigation(
      drawerNavigation_,
      highlightedShellEntries(navigation_.router().matchedLocation(), navigation_.currentIndex()));
  drawer_ = new NavigationDrawer(this, drawerNavigation_, theme::sizes::drawerWidth);
  drawer_->setObjectName(QStringLiteral("navigationDrawer"));
  connect(drawerNavigation_, &SideNavigation::entryActivated, this, [this](const QString &key) {
    // The drawer closes first; the entry's action follows.
    if (drawer_) {
      drawer_->close();
    }
    activate(key);
  });
  drawer_->open();
}

// Shared by the side column and the drawer. A key without an entry does nothing.
void MainShell::activate(const QString &key) {
  const ShellEntry *entry = shellEntry(key);
  if (!entry) {
    return;
  }
  switch (entry->action) {
  case ShellEntry::Action::switchBranch:
    goBranch(entry->branch);
    break;
  case ShellEntry::Action::navigate:
    navigate(entry->path);
    break;
  case ShellEntry::Action::reportProblem:
    openReportProblem();
    break;
  case ShellEntry::Action::signOut:
    signOut();
    break;
  }
}

// "Hoy" switches section, while the next three go to a fixed route, whatever page their section
// last showed.
void MainShell::onBottomNavigationChosen(int index) {
  switch (index) {
  case 0:
    goBranch(0);
    break;
  case 1:
    navigate(routes::bookingsHub());
    break;
  case 2:
    navigate(routes::tournaments());
    break;
  case 3:
    navigate(routes::players());
    break;
  case 4:
    openDrawer();
    break;
  default:
    break;
  }
}

// With section 2 on screen, goBranch(2) passes true and goBranch(0) passes false.
void MainShell::goBranch(int index) {
  // The current section's entry returns to its first page; another section comes back as it
  // was left.
  navigation_.goBranch(index, index == navigation_.currentIndex());
}

void MainShell::navigate(const QString &path) {
  navigation_.router().go(path);
}

void MainShell::openReportProblem() {
  askThen(
      this, [](QWidget *anchor) { return showReportProblemDialog(anchor); }, [] {},
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message, theme::durations::snackBar);
      });
}

void MainShell::signOut() {
  const WeakContainer container(ref().container());
  // The callbacks hold a guarded router and no pointer to the shell, so toLogin does nothing if
  // the router has gone by the time the sign-out ends.
  const QPointer<Router> router(&navigation_.router());
  const auto toLogin = [router] {
    if (router) {
      router->go(routes::login());
    }
  };
  // A sign-out that failed half-way still leaves the session empty: on to sign-in either way.
  runAction(
      this, signingOut_, [container] { return signOutOf(container); }, toLogin,
      [toLogin](const ActionFailure &) { toLogin(); });
}
