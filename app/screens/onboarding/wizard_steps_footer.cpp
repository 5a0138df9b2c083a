/*
 * Builds a centred row with two buttons and forwards their clicks to the callbacks given at
 * construction. It keeps no wizard state: update() receives position, validity and busyness and
 * derives the visibility, label and enabled state from them. The owner has to call it whenever one
 * of these changes.
 */
#include "screens/onboarding/wizard_steps_footer.h"

#include "core/theme/theme_tokens.h"
#include "screens/onboarding/onboarding_style.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>

WizardStepsFooter::WizardStepsFooter(std::function<void()> onBack, std::function<void()> onPrimary,
                                     QWidget *parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("wizardStepsFooter"));
  setProperty("band", QStringLiteral("footer"));
  auto *row = new QWidget(this);
  row->setMaximumWidth(onboarding_style::wizardColumnWidth);
  auto *buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(theme::spacing::md);
  back_ = outlinedButton(QStringLiteral("Atrás"), QStringLiteral("backButton"), row);
  primary_ = filledButton(QStringLiteral("Continuar"), QStringLiteral("primaryButton"), row);
  connect(back_, &QPushButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
  connect(primary_, &QPushButton::clicked, this,
          [onPrimary = std::move(onPrimary)] { onPrimary(); });
  buttons->addWidget(back_, 1);
  buttons->addWidget(new TapScale(primary_, {}, row), 2);

  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(theme::spacing::xl, theme::spacing::md, theme::spacing::xl,
                            theme::spacing::md);
  outer->addStretch(1);
  // The large factor against 1 on each side gives the row nearly all the width until it meets its
  // maximum; the rest is then split evenly, which centres it.
  outer->addWidget(row, onboarding_style::wizardColumnWidth);
  outer->addStretch(1);
}

void WizardStepsFooter::update(bool isFirst, bool isLast, bool stepValid, bool busy) {
  back_->setVisible(!isFirst);
  back_->setEnabled(!busy);
  const QString label = isLast ? QStringLiteral("Finalizar") : QStringLiteral("Continuar");
  if (primary_->text() != label) {
    primary_->setText(label);
  }
  primary_->setAccessibleName(label);
  primary_->setBusy(busy);
  // While busy, the enabled state is left to setBusy(); afterwards the step's validity decides.
  if (!busy) {
    primary_->setEnabled(stepValid);
  }
}
