#pragma once

#include "screens/onboarding/onboarding_step.h"

// The wizard's step for the courts with their prices; for now a note in its place that sends
// nothing.
class CourtsPricesStep : public PendingOnboardingStep {
  Q_OBJECT

public:
  explicit CourtsPricesStep(OnboardingWizard &wizard, QWidget *parent = nullptr)
      : PendingOnboardingStep(wizard, QStringLiteral("courtsPricesStep"), parent) {}
};
