/*
 * Lays out a clickable header and reports activation without keeping the open state itself. An
 * activating event only emits toggleRequested; the chevron and the accessible description change
 * when setOpen is called. The header starts out closed.
 */
#include "screens/today/today_fold_header.h"

#include "core/theme/theme_tokens.h"
#include "screens/today/today_activation.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>

TodayFoldHeader::TodayFoldHeader(const QString &iconName, QRgb iconColor, QWidget *parent)
    : QWidget(parent), content_(new QHBoxLayout()),
      chevron_(new IconLabel(QStringLiteral("expand_more"), theme::sizes::icon,
                             theme::color(theme::colors::secondaryText), this)) {
  setCursor(Qt::PointingHandCursor);
  // Without a focus policy the header would not get the key presses that event() looks for.
  setFocusPolicy(Qt::StrongFocus);
  auto *head = new QHBoxLayout(this);
  head->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  head->setSpacing(theme::spacing::sm);
  head->addWidget(new IconLabel(iconName, theme::sizes::smallIcon, theme::color(iconColor), this));
  content_->setSpacing(theme::spacing::sm);
  // content_ was made without a parent and is adopted by the layout here. Its stretch of 1 keeps
  // the chevron at the right edge.
  head->addLayout(content_, 1);
  head->addWidget(chevron_);
  setOpen(false);
}

void TodayFoldHeader::setOpen(bool open) {
  chevron_->setIconName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
  setAccessibleDescription(open ? QStringLiteral("Abierto") : QStringLiteral("Cerrado"));
}

bool TodayFoldHeader::event(QEvent *event) {
  if (today::isActivation(this, event)) {
    emit toggleRequested();
    // Returning true marks the event as handled, so it does not go on to the parent widget.
    return true;
  }
  return QWidget::event(event);
}
