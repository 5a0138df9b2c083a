#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"

class AppBar;
class QStackedWidget;
class QTabBar;
class RefreshAction;
class UpcomingTab;

// The staff's home for the club's classes: a top bar with the way to the students, and five
// tabs, the upcoming sessions first, each time the screen opens.
class ClassesScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassesScreen(QWidget *parent = nullptr);

  QTabBar *tabs() const { return tabs_; }
  UpcomingTab *upcomingTab() const { return upcoming_; }

protected:
  void render() override;

private:
  void open(const QString &location);
  void reloadShownTab();

  AppBar *appBar_;
  QTabBar *tabs_;
  QStackedWidget *pages_;
  UpcomingTab *upcoming_;
  RefreshAction *refresh_;
  ActionBusy opening_;
};
