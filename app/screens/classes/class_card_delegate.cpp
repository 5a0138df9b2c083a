/*
 * Draws the parts that the class cards have in common: a plain card, passed to the base delegate's
 * card painting with fixed colours, and a chevron at the right edge. Both are static and depend
 * only on the painter and the geometry they are given.
 */
#include "screens/classes/class_card_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>

void ClassCardDelegate::paintPlainCard(QPainter &painter, const QRect &box,
                                       const KitListItemState &state) {
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, 0.08)});
}

// The painter keeps the icon font and the hint colour afterwards, so a caller that goes on to draw
// text has to set its own.
QRect ClassCardDelegate::paintChevron(QPainter &painter, const QRect &inner, int height) {
  constexpr int chevron = theme::sizes::icon;
  painter.setFont(materialIconFont(chevron));
  painter.setPen(theme::color(theme::colors::hint));
  // QRect::right() is one less than the true edge, hence the + 1: for a box from 0, 100 wide, it
  // gives 99.
  const QRect chevronBox(inner.right() + 1 - chevron, inner.top(), chevron, height);
  painter.drawText(chevronBox, Qt::AlignCenter, materialIconText(QStringLiteral("chevron_right")));
  return chevronBox;
}
