#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/onboarding/onboarding_step.h"

#include <QList>
#include <QString>

#include <optional>

class AsyncContent;
class AuthErrorPanel;
class QLabel;
class QHBoxLayout;
class WindowWidthTracker;
class WizardStepsFooter;
class WizardStepsHeader;

// Takes a club that exists on the service but has not finished its onboarding through five
// steps, saving each on the service when the person continues. A full-window screen without
// the shell's navigation and without a way out but the last step.
class ClubOnboardingWizardScreen : public Screen, private OnboardingWizard {
  Q_OBJECT

public:
  static constexpr int stepCount = 5;

  explicit ClubOnboardingWizardScreen(QWidget *parent = nullptr);

  int currentStep() const { return step_; }
  OnboardingStep *step(int index) const { return steps_.value(index); }
  std::optional<QString> errorText() const { return errorText_; }

protected:
  void render() override;

private:
  // What the steps reach of the frame.
  WidgetRef &stateRef() override { return ref(); }
  ActionBusy &savingFlag() override { return saving_; }
  ActionBusy &finishingFlag() override { return finishing_; }
  void setErrorText(std::optional<QString> text) override;
  void stepChanged() override { scheduleRender(); }

  bool busy() const { return saving_.isBusy() || finishing_.isBusy(); }
  bool stepValid() const;
  void advance();
  void back();

  int step_ = 0;
  std::optional<QString> errorText_;
  ActionBusy saving_;
  ActionBusy finishing_;
  QList<OnboardingStep *> steps_;

  AsyncContent *content_;
  WizardStepsHeader *header_;
  WizardStepsFooter *footer_;
  QHBoxLayout *scrollColumn_;
  QLabel *titleLabel_;
  QLabel *subtitleLabel_;
  AuthErrorPanel *errorPanel_;
  WindowWidthTracker *width_;
};
