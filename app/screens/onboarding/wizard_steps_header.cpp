/*
 * Draws the wizard's title band with a step counter and one bar per step. The constructor creates
 * the bars once, and update() then rewrites the counter and restyles them for the current step.
 * The look of each bar is kept in its stepBar property, which doneSegments() reads back, so there
 * is no second record of progress.
 */
#include "screens/onboarding/wizard_steps_header.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/onboarding/onboarding_style.h"
#include "widgets/brand_mark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WizardStepsHeader::WizardStepsHeader(int stepCount, QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("wizardStepsHeader"));
  setProperty("band", QStringLiteral("header"));
  auto *column = new QWidget(this);
  column->setMaximumWidth(onboarding_style::wizardColumnWidth);
  auto *rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(theme::spacing::md);

  auto *top = new QHBoxLayout();
  top->setSpacing(theme::spacing::md);
  top->addWidget(new BrandMark(onboarding_style::wizardBrandMark, false, column));
  auto *title = new QLabel(QStringLiteral("Configurá tu club"), column);
  title->setObjectName(QStringLiteral("wizardTitleLabel"));
  setTextStyle(title, theme::TextStyle::titleMedium);
  setStyleRole(title, theme::StyleRole::wizardBrand);
  top->addWidget(title, 1);
  pill_ = new QLabel(column);
  pill_->setObjectName(QStringLiteral("stepPillLabel"));
  setStyleRole(pill_, theme::StyleRole::stepPill);
  top->addWidget(pill_);
  rows->addLayout(top);

  auto *bars = new QHBoxLayout();
  bars->setSpacing(theme::spacing::sm);
  for (int step = 0; step < stepCount; ++step) {
    auto *segment = new QFrame(column);
    segment->setObjectName(QStringLiteral("stepSegment%1").arg(step));
    segment->setFixedHeight(onboarding_style::stepBarHeight);
    segments_.append(segment);
    bars->addWidget(segment, 1);
  }
  rows->addLayout(bars);

  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(theme::spacing::xl, theme::spacing::lg, theme::spacing::xl,
                            theme::spacing::lg);
  outer->addStretch(1);
  outer->addWidget(column, onboarding_style::wizardColumnWidth);
  outer->addStretch(1);
  // Comes after the loop, because the counter takes its total from segments_.
  update(0);
}

void WizardStepsHeader::update(int currentStep) {
  // Steps count from 0: with four bars, update(1) shows "Paso 2 de 4" and marks bars 0 and 1 as
  // done.
  pill_->setText(QStringLiteral("Paso %1 de %2").arg(currentStep + 1).arg(segments_.size()));
  for (int step = 0; step < int(segments_.size()); ++step) {
    const QString look = step <= currentStep ? QStringLiteral("done") : QStringLiteral("todo");
    // Changing a dynamic property does not restyle a widget by itself, so repolish() follows; bars
    // whose look stays the same skip that work. A new bar has no property yet, reads as an empty
    // string and is therefore styled on the first update.
    if (segments_[step]->property("stepBar").toString() != look) {
      segments_[step]->setProperty("stepBar", look);
      repolish(segments_[step]);
    }
  }
}

int WizardStepsHeader::doneSegments() const {
  int done = 0;
  for (const QFrame *segment : segments_) {
    done += segment->property("stepBar").toString() == QLatin1String("done") ? 1 : 0;
  }
  return done;
}
