#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/class_records.h"

#include <map>

class ClassTemplatesTab;
class ClassTypesTab;
class CoachesTab;
class Page;
class PlansTab;
class QStackedWidget;
class QTabBar;
class UpcomingTab;

// The staff's home for the club's classes: a top bar with the way to the students, and five
// tabs, the upcoming sessions first each time the screen opens: the class types, the weekly
// slots, the coaches and the monthly plans with the cancellation policy. Each tab loads what
// it lists while it is shown.
class ClassesScreen : public Screen {
  Q_OBJECT

public:
  // The tabs in their order.
  enum Tab { upcomingIndex, typesIndex, templatesIndex, coachesIndex, plansIndex };

  explicit ClassesScreen(QWidget *parent = nullptr);

  QTabBar *tabs() const { return tabs_; }
  UpcomingTab *upcomingTab() const { return upcoming_; }
  ClassTypesTab *typesTab() const { return types_; }
  ClassTemplatesTab *templatesTab() const { return templates_; }
  CoachesTab *coachesTab() const { return coaches_; }
  PlansTab *plansTab() const { return plans_; }

protected:
  void render() override;

private:
  void open(const QString &location);
  void reloadShownTab();
  void switchTemplate(const ClassSlotTemplateOut &slot);
  void deleteTemplate(const ClassSlotTemplateOut &slot);
  void savePolicy();
  void addCoach();
  void removeCoach(const ClubCoachOut &coach);
  void tellFailure(const ActionFailure &failure);

  Page *page_ = nullptr;
  QTabBar *tabs_;
  QStackedWidget *pages_;
  UpcomingTab *upcoming_;
  ClassTypesTab *types_;
  ClassTemplatesTab *templates_;
  CoachesTab *coaches_;
  PlansTab *plans_;
  ActionBusy opening_;
  ActionBusy savingPolicy_;
  ActionBusy addingCoach_;
  // One write at a time for a slot and for a coach; node-based, so each flag stays put.
  std::map<QString, ActionBusy> templateBusy_;
  std::map<QString, ActionBusy> coachBusy_;
};
