#include "support/opened_screen.h"

#include "core/router/router.h"
#include "demo_data.h"
#include "screens/onboarding/onboarding_routes.h"
#include "support/standin_process.h"

QString demoUserEmail(DemoUser user) {
  switch (user) {
  case DemoUser::admin:
    return demo::demoAdminEmail;
  case DemoUser::coach:
    return demo::coachEmail;
  }
  return {};
}

namespace {

// Where the panel takes each of them after signing in: the admin to the club's day, the coach,
// who manages no club yet, to the creation of one.
QString landingOf(DemoUser user) {
  return user == DemoUser::coach ? routes::onboarding() : QStringLiteral("/today");
}

} // namespace

bool OpenedScreen::go(const QString &location) {
  if (!panel_) {
    return false;
  }
  panel_->router().go(location);
  return waitAt(location);
}

bool OpenedScreen::push(std::function<QWidget *()> build) {
  screen_ = nullptr;
  if (!panel_) {
    return false;
  }
  QWidget *below = panel_->topPage();
  // Nobody waits for what the page gives back when it closes: the test looks at the page.
  QCoro::Task<QVariant> closed = panel_->router().pushPage(std::move(build));
  QWidget *page = nullptr;
  if (!waitUntil(
          [&] {
            page = panel_->topPage();
            return page && page != below && page->isVisible();
          },
          5000)) {
    return false;
  }
  screen_ = page;
  return true;
}

bool OpenedScreen::waitAt(const QString &location, int timeoutMs) {
  screen_ = nullptr;
  if (!panel_) {
    return false;
  }
  QWidget *page = nullptr;
  if (!waitUntil(
          [&] {
            page = panel_->topPage();
            return page && panel_->router().location() == location;
          },
          timeoutMs)) {
    return false;
  }
  screen_ = page;
  return true;
}

namespace {

OpenedScreen startSignedInAt(StandinProcess &standin, const QString &apiBaseUrl, DemoUser user,
                             int width, int height) {
  auto panel = std::make_unique<StandinPanel>(standin, apiBaseUrl);
  if (!panel->signedInAs(demoUserEmail(user))) {
    return {};
  }
  panel->start(width, height);
  OpenedScreen opened(std::move(panel));
  // The panel lands on its first page whatever address it is sent to next: waiting for it
  // keeps that first landing from overtaking the test's own page.
  if (!opened.waitAt(landingOf(user), 10000)) {
    return {};
  }
  return opened;
}

} // namespace

OpenedScreen startSignedIn(StandinProcess &standin, DemoUser user, int width, int height) {
  return startSignedInAt(standin, QString(), user, width, height);
}

OpenedScreen openScreen(StandinProcess &standin, const QString &location, DemoUser user, int width,
                        int height) {
  OpenedScreen opened = startSignedIn(standin, user, width, height);
  if (!opened || !opened.go(location)) {
    return {};
  }
  return opened;
}

OpenedScreen openScreenThrough(StandinProcess &standin, const QString &apiBaseUrl,
                               const QString &location, DemoUser user) {
  OpenedScreen opened = startSignedInAt(standin, apiBaseUrl, user, 1280, 720);
  if (!opened || !opened.go(location)) {
    return {};
  }
  return opened;
}
