#pragma once

#include "screens/onboarding/onboarding_step.h"

// The wizard's step for the weekly opening hours; for now a note in its place that sends nothing.
class OpeningHoursStep : public PendingOnboardingStep {
  Q_OBJECT

public:
  explicit OpeningHoursStep(OnboardingWizard &wizard, QWidget *parent = nullptr)
      : PendingOnboardingStep(wizard, QStringLiteral("openingHoursStep"), parent) {}
};
