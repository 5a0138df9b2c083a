#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/shell/verify_club_banner.h"
#include "screens/shell/verify_email_banner.h"
#include "widgets/navigation_drawer.h"
#include "widgets/side_navigation.h"

#include <QPointer>

class BottomNavigationBar;
class MainShellScope;
class ShellNavigation;
class WindowWidthTracker;
class QVBoxLayout;

// The frame around every page of a signed-in club: up to two banners over the current
// section's page, and the navigation, a permanent side column on windows from 900 wide,
// else a bottom bar plus a drawer with the remaining entries. Built once by the route table
// for its four sections.
class MainShell : public Screen {
  Q_OBJECT
public:
  explicit MainShell(ShellNavigation &navigation, QWidget *parent = nullptr);

  // The title of the navigation: the club's name, "Panel" until it has loaded.
  QString title() const { return title_; }
  bool usesSidebar() const { return wide_; }
  SideNavigation *sideNavigation() const { return sideNavigation_; }
  BottomNavigationBar *bottomBar() const { return bottomBar_; }
  // The drawer while it is open.
  NavigationDrawer *drawer() const { return drawer_; }
  void openDrawer();

protected:
  void render() override;

private:
  void activate(const QString &key);
  void onBottomNavigationChosen(int index);
  void goBranch(int index);
  void navigate(const QString &path);
  void openReportProblem();
  void signOut();
  void applyLayout(bool wide);
  void renderBanners(bool emailUnverified, bool clubPending, const QString &clubId,
                     const QString &clubName);
  void renderNavigation(SideNavigation *navigation, const QStringList &highlighted);

  ShellNavigation &navigation_;
  WindowWidthTracker *widthTracker_;
  QWidget *sidePanel_;
  SideNavigation *sideNavigation_;
  MainShellScope *scope_;
  QVBoxLayout *bannerColumn_;
  QPointer<VerifyEmailBanner> emailBanner_;
  QPointer<VerifyClubBanner> clubBanner_;
  BottomNavigationBar *bottomBar_;
  QPointer<NavigationDrawer> drawer_;
  QPointer<SideNavigation> drawerNavigation_;
  QString title_;
  bool wide_ = true;
  ActionBusy signingOut_;
};
