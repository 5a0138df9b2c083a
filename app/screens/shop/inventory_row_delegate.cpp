#include "screens/shop/inventory_row_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_tile_delegate.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int rowHeight = 72;
constexpr int padding = theme::spacing::md;
constexpr int adjustSide = 40;

} // namespace

InventoryRowDelegate::InventoryRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      nameFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      subtitleFont_(theme::font(theme::TextStyle::bodySmall)),
      tagFont_(weighted(theme::font(theme::TextStyle::labelSmall), QFont::Bold)) {
  setRowSpacing(rowGap);
}

QRect InventoryRowDelegate::adjustRect(const QRect &box) {
  return QRect(box.right() + 1 - theme::spacing::xs - adjustSide, box.center().y() - adjustSide / 2,
               adjustSide, adjustSide);
}

int InventoryRowDelegate::itemHeight(const QModelIndex &) const {
  return rowHeight;
}

void InventoryRowDelegate::paintItem(QPainter &painter, const QRect &box,
                                     const KitListItemState &state,
                                     const QModelIndex &index) const {
  const auto *row =
      KitListModel::valueAs<StockProductRowValues>(index.data(KitListModel::valueRole));
  if (!row) {
    return;
  }
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, 0.08)});
  const QRect square(box.left() + padding, box.center().y() - shop_style::kindSquare / 2,
                     shop_style::kindSquare, shop_style::kindSquare);
  paintKindSquare(painter, square, row->style, shop_style::kindIcon);

  int right = box.right() - padding;
  if (row->adjustable) {
    const QRect adjust = adjustRect(box);
    painter.setFont(materialIconFont(theme::sizes::icon));
    painter.setPen(theme::color(shop_style::unitsIn));
    painter.drawText(adjust, Qt::AlignCenter, materialIconText(QStringLiteral("tune")));
    right = adjust.left() - theme::spacing::xs;
  }
  if (row->tag) {
    const int left = right - stockBadgeWidth(*row->tag, tagFont_);
    paintStockBadge(painter, QPoint(left, box.center().y() - stockBadgeHeight / 2), *row->tag,
                    tagFont_);
    right = left - theme::spacing::md;
  }

  const int left = square.right() + 1 + padding;
  const int width = std::max(0, right - left);
  const QFontMetrics nameMetrics(nameFont_);
  const QFontMetrics subtitleMetrics(subtitleFont_);
  int top = box.center().y() -
            (nameMetrics.height() + theme::spacing::xxs + subtitleMetrics.height()) / 2;
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(row->product.name, Qt::ElideRight, width));
  top += nameMetrics.height() + theme::spacing::xxs;
  painter.setFont(subtitleFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(left, top, width, subtitleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(row->subtitle, Qt::ElideRight, width));
}
