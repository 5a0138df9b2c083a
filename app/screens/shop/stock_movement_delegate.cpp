/*
 * Draws one row of the stock history in three parts: an icon at the left, two stacked lines of
 * text, and the change in units at the right edge. The words, icon name and colour come ready in
 * the StockMovementText stored under the model's value role, so painting only measures and places.
 * The change is measured first and drawn in full; the two text lines share the width that remains
 * and are elided to it.
 */
#include "screens/shop/stock_movement_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/stock_movement_text.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int iconSize = 22;

QFont bold(theme::TextStyle style) {
  QFont font = theme::font(style);
  font.setWeight(QFont::Bold);
  return font;
}

} // namespace

StockMovementDelegate::StockMovementDelegate(QObject *parent)
    : KitListDelegate(parent), labelFont_(theme::font(theme::TextStyle::bodyMedium)),
      detailFont_(theme::font(theme::TextStyle::bodySmall)),
      changeFont_(bold(theme::TextStyle::titleSmall)) {
}

int StockMovementDelegate::itemHeight(const QModelIndex &) const {
  return shop_style::movementRowHeight;
}

void StockMovementDelegate::paintItem(QPainter &painter, const QRect &box, const KitListItemState &,
                                      const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  // The cast below reads the variant's storage in place, so the exact type has to be checked
  // first; a row holding anything else is left blank.
  if (value.metaType() != QMetaType::fromType<StockMovementText>()) {
    return;
  }
  const auto &text = *static_cast<const StockMovementText *>(value.constData());
  // Rows are parted by a thin line, not boxed: the history reads as one list.
  if (index.row() > 0) {
    painter.setPen(QPen(theme::color(theme::colors::outline), 1));
    painter.drawLine(box.topLeft(), box.topRight());
  }
  const QRect icon(box.left(), box.center().y() - iconSize / 2, iconSize, iconSize);
  painter.setFont(materialIconFont(iconSize));
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(icon, Qt::AlignCenter, materialIconText(text.icon));

  const QFontMetrics changeMetrics(changeFont_);
  const int changeWidth = changeMetrics.horizontalAdvance(text.change) + 1;
  painter.setFont(changeFont_);
  painter.setPen(theme::color(text.changeColor));
  // QRect::right() is left + width - 1, hence the + 1: with right() at 299 and a width of 30, the
  // rectangle starts at 270 and ends on 299.
  painter.drawText(QRect(box.right() + 1 - changeWidth, box.top(), changeWidth, box.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text.change);

  const int left = icon.right() + 1 + theme::spacing::md;
  const int width = box.right() - changeWidth - theme::spacing::md - left;
  const QFontMetrics labelMetrics(labelFont_);
  const QFontMetrics detailMetrics(detailFont_);
  // Centres both lines as one block: heights of 20 and 16 with a gap of 2 make 38, so the block
  // starts 19 above the centre.
  const int top =
      box.center().y() - (labelMetrics.height() + theme::spacing::xxs + detailMetrics.height()) / 2;
  painter.setFont(labelFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, top, width, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   labelMetrics.elidedText(text.label, Qt::ElideRight, width));
  painter.setFont(detailFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(
      QRect(left, top + labelMetrics.height() + theme::spacing::xxs, width, detailMetrics.height()),
      Qt::AlignLeft | Qt::AlignVCenter,
      detailMetrics.elidedText(text.detail, Qt::ElideRight, width));
}
