/*
 * Places a divider above a content row that is filled through row(), and turns activating events
 * into activated() once setTappable has been switched on.
 */
#include "screens/today/today_list_row.h"

#include "core/theme/theme_tokens.h"
#include "screens/today/today_activation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

TodayListRow::TodayListRow(QWidget *parent)
    : QWidget(parent), divider_(new QFrame(this)), row_(new QHBoxLayout()) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(theme::spacing::sm);
  divider_->setProperty("divider", QStringLiteral("horizontal"));
  outer->addWidget(divider_);
  outer->addLayout(row_);
  row_->setContentsMargins(0, 0, 0, theme::spacing::xs);
  row_->setSpacing(theme::spacing::md);
}

void TodayListRow::setDividerVisible(bool visible) {
  divider_->setVisible(visible);
}

void TodayListRow::setTappable(bool tappable) {
  // Flag, cursor and focus policy change together: a row that cannot take focus gets no key
  // presses, so the keyboard skips untappable rows.
  tappable_ = tappable;
  setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
}

bool TodayListRow::event(QEvent *event) {
  // An untappable row leaves clicks and keys to QWidget's default handling.
  if (tappable_ && today::isActivation(this, event)) {
    emit activated();
    return true;
  }
  return QWidget::event(event);
}
