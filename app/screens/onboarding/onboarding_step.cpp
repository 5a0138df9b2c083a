/*
 * Keeps the wizard by reference, so the wizard must outlive its steps.
 */
#include "screens/onboarding/onboarding_step.h"

OnboardingStep::OnboardingStep(OnboardingWizard &wizard, QWidget *parent)
    : QWidget(parent), wizard_(wizard) {
}
