/*
 * Paints a product row from values prepared beforehand, so painting does no stock or money work.
 * The card and the kind's square come first, then the adjust button and the stock tag are laid
 * from the right edge inwards. The name and subtitle take whatever width remains between the
 * square and those. The button's rectangle comes from a static method so that hit testing can use
 * the very same geometry.
 */
#include "screens/shop/inventory_row_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_tile_delegate.h"
#include "widgets/kit_list_model.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int rowHeight = 72;
constexpr int padding = theme::spacing::md;
constexpr int adjustSide = 40;

} // namespace

InventoryRowDelegate::InventoryRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      tagFont_(weighted(theme::font(theme::TextStyle::labelSmall), QFont::Bold)) {
  setRowSpacing(rowGap);
}

QRect InventoryRowDelegate::adjustRect(const QRect &box) {
  // QRect's right() is the last pixel inside, hence the + 1. In a box 400 wide starting at 0 the
  // button's left is 360 less the xs spacing.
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
  paintCard(painter, box, state, plainCard(shop_style::chosenTint));
  const QRect square = paintProductSquare(painter, box, row->style);

  // Marks the right limit of the free space; the button and the tag, when present, each move it
  // left.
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
  // In a narrow row the limits can cross, and the width is then zero rather than negative.
  const int width = std::max(0, right - left);
  texts_.paint(painter, left, box.center().y() - texts_.height() / 2, width, row->product.name,
               row->subtitle);
}
