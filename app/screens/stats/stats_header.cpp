/*
 * Lays out the page's heading as two stacked texts on the left and two controls made elsewhere on
 * the right. The texts are empty until setClubName() and setDateText() are called; the first
 * builds the greeting itself, while the second expects a finished line such as the one
 * statsDateLine() gives.
 */
#include "screens/stats/stats_header.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/segmented_button.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QString statsGreeting(const QString &clubName) {
  return QStringLiteral("Hola, ") + clubName + QStringLiteral(" \U0001F44B");
}

QString statsDateLine(const QDate &day) {
  // The quotes in the pattern keep "de" as literal text, and only the first letter of the whole
  // line is capitalised.
  return capitalizeFirst(
             formatDate(day, QStringLiteral("EEEE d 'de' MMMM"), QStringLiteral("es"))) +
         QStringLiteral(" · resumen");
}

StatsHeader::StatsHeader(SegmentedButton *selector, QToolButton *refresh, QWidget *parent)
    : QWidget(parent), greeting_(new QLabel()), date_(new QLabel()) {
  setObjectName(QStringLiteral("statsHeader"));
  greeting_->setObjectName(QStringLiteral("statsGreetingLabel"));
  // A club name is free text: as plain text, a name with "<b>" in it shows those characters and is
  // not read as markup.
  greeting_->setTextFormat(Qt::PlainText);
  setTextStyle(greeting_, theme::TextStyle::headlineSmall);
  date_->setObjectName(QStringLiteral("statsDateLabel"));
  date_->setTextFormat(Qt::PlainText);
  setMuted(date_);

  auto *titles = new QVBoxLayout();
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(theme::spacing::xs);
  titles->addWidget(greeting_);
  titles->addWidget(date_);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);
  // The titles take the spare width, which pushes the controls to the right edge.
  row->addLayout(titles, 1);
  // Joining this widget's layout makes the selector and the button its children, so they are
  // deleted with the header.
  row->addWidget(selector, 0, Qt::AlignVCenter);
  row->addWidget(refresh, 0, Qt::AlignVCenter);
}

void StatsHeader::setClubName(const QString &name) {
  greeting_->setText(statsGreeting(name));
}

void StatsHeader::setDateText(const QString &text) {
  date_->setText(text);
}
