#pragma once

#include "screens/onboarding/onboarding_step.h"

// The wizard's step for how the club charges, its social links, and the finish; for now a note in
// its place that sends nothing.
class PaymentsSocialsStep : public PendingOnboardingStep {
  Q_OBJECT

public:
  explicit PaymentsSocialsStep(OnboardingWizard &wizard, QWidget *parent = nullptr)
      : PendingOnboardingStep(wizard, QStringLiteral("paymentsSocialsStep"), parent) {}
};
