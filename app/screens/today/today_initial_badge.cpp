/*
 * Paints a filled circle with a centred letter over it, using no child widgets; the letter is "?"
 * until setName replaces it.
 */
#include "screens/today/today_initial_badge.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_text.h"

#include <QPainter>

TodayInitialBadge::TodayInitialBadge(const QColor &tint, const QColor &letterColor, int diameter,
                                     QWidget *parent)
    : QWidget(parent), tint_(tint), letterColor_(letterColor), diameter_(diameter),
      letter_(QStringLiteral("?")) {
  setFixedSize(diameter, diameter);
  setTextStyle(this, theme::TextStyle::titleSmall);
}

void TodayInitialBadge::setName(const QString &name) {
  letter_ = today::initialOf(name);
  // The size is fixed, so a new letter needs a repaint but no new layout.
  update();
}

void TodayInitialBadge::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint_);
  painter.drawEllipse(QRectF(rect()));
  // The circle was drawn without a pen to have no outline. Text is drawn with the pen, so one has
  // to be set again.
  painter.setPen(letterColor_);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, letter_);
}
