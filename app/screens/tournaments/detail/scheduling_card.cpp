/*
 * Builds a titled section card around a single button and runs the callback given at construction
 * on each click. It keeps no state besides the button.
 */
#include "screens/tournaments/detail/scheduling_card.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QVBoxLayout>

SchedulingCard::SchedulingCard(std::function<void()> openAgenda, QWidget *parent)
    : QWidget(parent), button_(filledButton(QStringLiteral("Programar partidos"),
                                            QStringLiteral("scheduleMatchesButton"))) {
  setObjectName(QStringLiteral("schedulingCard"));
  QVBoxLayout *column = pageSectionCard(this, QStringLiteral("event"),
                                        QStringLiteral("Programación"), theme::spacing::md);
  button_->setIconName(QStringLiteral("calendar_month"));
  button_->setAccessibleName(button_->text());
  // The connection owns the callback from here on. It must not be empty, since calling an empty
  // std::function throws.
  connect(button_, &QPushButton::clicked, this,
          [openAgenda = std::move(openAgenda)] { openAgenda(); });
  column->addWidget(new TapScale(button_));
}
