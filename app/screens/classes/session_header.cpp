/*
 * Shows one session's figures as a column of plain-text labels. The constructor builds the labels
 * once, and update() only replaces their texts with those made by the session_figures functions.
 * The labels are blank until the first update().
 */
#include "screens/classes/session_header.h"

#include "core/theme/app_theme.h"
#include "screens/classes/session_figures.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *line(const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(objectName);
  // By default QLabel guesses the format, and text that looks like HTML would be rendered as such.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

} // namespace

SessionHeader::SessionHeader(QWidget *parent) : CardFrame(CardMetrics(), parent) {
  setObjectName(QStringLiteral("sessionHeader"));
  auto *column = new QVBoxLayout(this);
  // With no spacing from the layout, the 6 pixels added below the date are the only gap, and the
  // other three lines sit close together.
  column->setSpacing(0);
  date_ = line(QStringLiteral("sessionDateLabel"), this);
  setTextStyle(date_, theme::TextStyle::titleMedium);
  column->addWidget(date_);
  column->addSpacing(6);
  enrolled_ = line(QStringLiteral("sessionEnrolledLabel"), this);
  price_ = line(QStringLiteral("sessionPriceLabel"), this);
  collected_ = line(QStringLiteral("sessionCollectedLabel"), this);
  for (QLabel *label : {enrolled_, price_, collected_}) {
    setTextStyle(label, theme::TextStyle::bodyMedium);
    column->addWidget(label);
  }
}

void SessionHeader::update(const ClassSessionWithStatsOut &session) {
  date_->setText(sessionDetailDate(session.startsAt));
  enrolled_->setText(sessionEnrolledText(session));
  price_->setText(sessionPriceText(session));
  collected_->setText(sessionCollectedText(session));
}
