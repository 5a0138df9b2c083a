/*
 * Builds a greeting and a date line once, both empty until show fills them from its arguments.
 */
#include "screens/today/today_header.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_text.h"

#include <QLabel>
#include <QVBoxLayout>

TodayHeader::TodayHeader(QWidget *parent)
    : QWidget(parent), greeting_(new QLabel(this)), date_(new QLabel(this)) {
  setObjectName(QStringLiteral("todayHeader"));
  greeting_->setObjectName(QStringLiteral("todayGreeting"));
  date_->setObjectName(QStringLiteral("todayDateLine"));
  setTextStyle(greeting_, theme::TextStyle::headlineSmall);
  setTextStyle(date_, theme::TextStyle::bodyMedium);
  setMuted(date_);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(greeting_);
  column->addWidget(date_);
}

// Only sets the texts and does not make the widget visible; within this class the name hides
// QWidget::show(). Without a club name the greeting reads "Hola, tu club 👋".
void TodayHeader::show(const std::optional<QString> &clubName, const QDateTime &referenceTime) {
  greeting_->setText(QStringLiteral("Hola, ") + clubName.value_or(QStringLiteral("tu club")) +
                     QStringLiteral(" 👋"));
  date_->setText(today::dateLine(referenceTime));
}
