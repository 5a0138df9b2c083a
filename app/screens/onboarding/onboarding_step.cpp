#include "screens/onboarding/onboarding_step.h"

#include "core/theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

OnboardingStep::OnboardingStep(OnboardingWizard &wizard, QWidget *parent)
    : QWidget(parent), wizard_(wizard) {
}

PendingOnboardingStep::PendingOnboardingStep(OnboardingWizard &wizard, const QString &objectName,
                                             QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(objectName);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *note = new QLabel(QStringLiteral("Podés completar este paso más adelante desde "
                                         "Configuración."),
                          this);
  note->setObjectName(QStringLiteral("pendingStepLabel"));
  note->setWordWrap(true);
  setMuted(note);
  column->addWidget(note);
}
