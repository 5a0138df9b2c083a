#pragma once

#include "core/ui/action.h"
#include "screens/onboarding/onboarding_step.h"
#include "screens/onboarding/opening_hours_week.h"

#include <QList>

class AsyncContent;
class QLabel;
class ScheduleDayCard;

// The wizard's step for the weekly opening hours: one card per weekday, the whole week saved in
// one request on "Continuar".
class OpeningHoursStep : public OnboardingStep {
  Q_OBJECT

public:
  explicit OpeningHoursStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  void watchData() override;
  void render(const ClubOut &club) override;
  bool isValid() const override;
  SaveStart saveStart() override;
  void saved() override;

  const WizardWeek &week() const { return week_; }
  ScheduleDayCard *dayCard(int day) const { return cards_.value(day); }

private:
  void setTime(int day, bool opening, const QTime &time);

  WizardWeek week_;
  ActionBusy picking_;
  AsyncContent *content_;
  QLabel *problemLabel_;
  QList<ScheduleDayCard *> cards_;
};
