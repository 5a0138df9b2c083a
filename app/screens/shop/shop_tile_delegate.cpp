/*
 * Draws the shop catalogue for a wrapping list in which a section header takes a whole row and
 * product tiles share one. sizeHint gives each index a cell whose width comes from shopCellWidth
 * over rowWidth and whose height includes the gap above it. Painting starts from that same cell
 * and takes the gaps off again, so sizes and rectangles must change together. Headers are painted
 * entirely here, while tiles go through KitListDelegate::paint with paintItem supplying their
 * contents.
 */
#include "screens/shop/shop_tile_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_catalogue_rows.h"
#include "screens/shop/shop_style.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int padding = theme::spacing::md;
constexpr int badgePadding = theme::spacing::sm;

QFont styled(theme::TextStyle style, QFont::Weight weight) {
  QFont font = theme::font(style);
  font.setWeight(weight);
  return font;
}

// The gap above an index, absent only for the first one. sizeHint adds it to the height and the
// rectangles subtract it, so a change in only one place would shift what is drawn against its
// cell.
int roomAbove(const QModelIndex &index) {
  return index.row() > 0 ? shop_style::tileGap : 0;
}

bool isHeader(const QModelIndex &index) {
  return index.data(KitListModel::kindRole).toInt() == int(KitListRow::Kind::header);
}

// Gives the value only when the variant holds exactly T, without converting; callers take null as
// "no such row data" and fall back or draw nothing.
template <class T> const T *valueOf(const QVariant &value) {
  return value.metaType() == QMetaType::fromType<T>() ? static_cast<const T *>(value.constData())
                                                      : nullptr;
}

} // namespace

// The icon is a glyph of the icon font drawn as text, so its size comes from the font and its
// colour from the pen.
void paintKindSquare(QPainter &painter, const QRect &square, const ProductKindStyle &style,
                     int iconSize) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(square), theme::radii::chip, theme::radii::chip);
  painter.fillPath(shape, style.background);
  painter.setFont(materialIconFont(iconSize));
  painter.setPen(style.accent);
  painter.drawText(square, Qt::AlignCenter, materialIconText(style.icon));
}

QRect paintProductSquare(QPainter &painter, const QRect &box, const ProductKindStyle &style) {
  const QRect square(box.left() + padding, box.center().y() - shop_style::kindSquare / 2,
                     shop_style::kindSquare, shop_style::kindSquare);
  paintKindSquare(painter, square, style, shop_style::kindIcon);
  return square;
}

// Measures with the font passed in, so it must be the one the badge is drawn with or the words
// will not fit the pill.
int stockBadgeWidth(const StockBadge &badge, const QFont &font) {
  return 2 * badgePadding + QFontMetrics(font).horizontalAdvance(badge.text);
}

void paintStockBadge(QPainter &painter, const QPoint &topLeft, const StockBadge &badge,
                     const QFont &font) {
  const QRectF pill(topLeft, QSizeF(stockBadgeWidth(badge, font), stockBadgeHeight));
  dashboard::paintPill(painter, pill, theme::withAlpha(badge.color, shop_style::badgeTintOpacity));
  painter.setFont(font);
  painter.setPen(theme::color(badge.color));
  painter.drawText(pill, Qt::AlignCenter, badge.text);
}

// Splits one pixel less than the width into cells that add up exactly. For width 1001 and 3
// columns, usable is 1000 and a tile is (1000 - 24) / 3 = 325; the first two cells take 337 each
// with their gap, and the last takes 1000 - 674 = 326.
int shopCellWidth(int width, int column, int columns) {
  const int usable = std::max(0, width - 1);
  // Headers ask for one column to get the whole row; this also keeps a column count of 0 away from
  // the division below.
  if (columns <= 1) {
    return usable;
  }
  const int tile = (usable - (columns - 1) * shop_style::tileGap) / columns;
  if (column < columns - 1) {
    return tile + shop_style::tileGap;
  }
  // The last cell has no gap after it and takes the pixels the integer division left over.
  return usable - (columns - 1) * (tile + shop_style::tileGap);
}

// headerHeight_ is measured from headerFont_, which works because the class declares the font
// first and members are initialised in that order. The header is as high as its square or its
// text, whichever is taller.
ShopTileDelegate::ShopTileDelegate(QAbstractItemView *view)
    : KitListDelegate(view), view_(view),
      headerFont_(styled(theme::TextStyle::titleSmall, QFont::Bold)),
      countFont_(theme::font(theme::TextStyle::bodySmall)),
      priceFont_(styled(theme::TextStyle::titleSmall, QFont::Bold)),
      badgeFont_(styled(theme::TextStyle::labelSmall, QFont::Bold)),
      headerHeight_(std::max(shop_style::headerSquare, QFontMetrics(headerFont_).height())) {
  setRowSpacing(shop_style::tileGap);
}

// maximumViewportSize is the viewport as if no scroll bar showed, so the result stays the same
// when the bar appears or goes and the tiles do not change width with it.
int ShopTileDelegate::rowWidth() const {
  // A wrapping list lays its rows out within the room it would have beside a scroll bar, shown
  // or not: tiles sized to the bare viewport would wrap one early.
  const int bar =
      view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_->verticalScrollBar());
  return view_->maximumViewportSize().width() - bar;
}

int ShopTileDelegate::itemHeight(const QModelIndex &) const {
  return shop_style::tileHeight;
}

// A tile after the first index asks for 84 + 12 = 96 pixels, the gap included. An item without
// tile values gets a full-width cell rather than an empty size.
QSize ShopTileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const {
  if (isHeader(index)) {
    return {shopCellWidth(rowWidth(), 0, 1), roomAbove(index) + headerHeight_};
  }
  const auto *tile = valueOf<ShopTileValues>(index.data(KitListModel::valueRole));
  const int width = tile ? shopCellWidth(rowWidth(), tile->column, tile->columns)
                         : shopCellWidth(rowWidth(), 0, 1);
  return {width, roomAbove(index) + shop_style::tileHeight};
}

// Undoes what sizeHint added: the gap above, and the gap on the right for every column but the
// last. A 337 pixel cell from shopCellWidth becomes a 325 pixel tile.
QRect ShopTileDelegate::tileRect(const QRect &cell, const QModelIndex &index) {
  QRect box = cell.adjusted(0, roomAbove(index), 0, 0);
  const auto *tile = valueOf<ShopTileValues>(index.data(KitListModel::valueRole));
  if (tile && tile->column < tile->columns - 1) {
    box.setRight(box.right() - shop_style::tileGap);
  }
  return box;
}

// Takes the tile from tileRect, not the cell, or the button would land in the gap. QRect::right()
// is the last pixel inside, hence the + 1 before measuring back from the edge.
QRect ShopTileDelegate::menuRect(const QRect &tile) {
  return QRect(tile.right() + 1 - theme::spacing::xs - shop_style::menuButton,
               tile.center().y() - shop_style::menuButton / 2, shop_style::menuButton,
               shop_style::menuButton);
}

// Takes the whole cell, unlike menuRect, and drops the gap above by itself. The button sits flush
// with the cell's right edge.
QRect ShopTileDelegate::headerMenuRect(const QRect &cell, const QModelIndex &index) {
  const QRect box = cell.adjusted(0, roomAbove(index), 0, 0);
  return QRect(box.right() + 1 - shop_style::menuButton,
               box.center().y() - shop_style::menuButton / 2, shop_style::menuButton,
               shop_style::menuButton);
}

void ShopTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  if (!isHeader(index)) {
    // The base class paints the tile in the room it gives it; the gap to the next tile of the
    // row stays empty.
    QStyleOptionViewItem narrowed = option;
    // tileRect has taken off the gap above as well; putting it back leaves the top as the view
    // gave it, so only the right edge is narrowed.
    narrowed.rect = tileRect(option.rect, index).adjusted(0, -roomAbove(index), 0, 0);
    KitListDelegate::paint(painter, narrowed, index);
    return;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  paintHeader(*painter, option.rect.adjusted(0, roomAbove(index), 0, 0), index);
  const auto *header = valueOf<ShopSectionHeaderValues>(index.data(KitListModel::valueRole));
  // Only a section with a category id has options; the other headers show no button, and
  // paintHeader keeps no room for one.
  if (header && header->categoryId) {
    painter->setFont(materialIconFont(theme::sizes::icon));
    painter->setPen(theme::color(theme::colors::secondaryText));
    painter->drawText(headerMenuRect(option.rect, index), Qt::AlignCenter,
                      materialIconText(QStringLiteral("more_horiz")));
  }
  painter->restore();
}

// Lays the header out from both ends: the square at the left, room for the count and the menu set
// aside, and the title elided into what remains.
void ShopTileDelegate::paintHeader(QPainter &painter, const QRect &box,
                                   const QModelIndex &index) const {
  const auto *header = valueOf<ShopSectionHeaderValues>(index.data(KitListModel::valueRole));
  if (!header) {
    return;
  }
  const QRect square(box.left(), box.center().y() - shop_style::headerSquare / 2,
                     shop_style::headerSquare, shop_style::headerSquare);
  paintKindSquare(painter, square, header->style, shop_style::headerIcon);
  const QString count = QStringLiteral("· ") + QString::number(header->count);
  const int countWidth = QFontMetrics(countFont_).horizontalAdvance(count);
  const int left = square.right() + 1 + theme::spacing::sm;
  // Must be reserved under the same condition as the button painted in paint(), or a long title
  // would run beneath it.
  const int menuRoom = header->categoryId ? shop_style::menuButton + theme::spacing::sm : 0;
  const int titleRoom =
      std::max(0, box.right() - left - countWidth - theme::spacing::sm - menuRoom);
  const QString title =
      QFontMetrics(headerFont_).elidedText(header->title, Qt::ElideRight, titleRoom);
  painter.setFont(headerFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  // Receives the rectangle the title really covered, so the count follows the last letter of a
  // short title instead of standing at the end of the title's room.
  QRect drawn;
  painter.drawText(QRect(left, box.top(), titleRoom, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, title, &drawn);
  painter.setFont(countFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(
      QRect(drawn.right() + 1 + theme::spacing::sm, box.top(), countWidth + 1, box.height()),
      Qt::AlignLeft | Qt::AlignVCenter, count);
}

// Places the tile's parts from the outside in: the square at the left, the menu button and then
// the price at the right. The name, subtitle and badge get the width left between them.
void ShopTileDelegate::paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                                 const QModelIndex &index) const {
  const auto *tile = valueOf<ShopTileValues>(index.data(KitListModel::valueRole));
  if (!tile) {
    return;
  }
  // Set before the card is painted, so the card, icon, texts and badge all fade together.
  if (!tile->product.active) {
    painter.setOpacity(shop_style::inactiveOpacity);
  }
  paintCard(painter, box, state, plainCard(shop_style::chosenTint));
  const QRect square = paintProductSquare(painter, box, tile->style);

  const QRect menu = menuRect(box);
  painter.setFont(materialIconFont(theme::sizes::icon));
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(menu, Qt::AlignCenter, materialIconText(QStringLiteral("more_vert")));

  const QFontMetrics priceMetrics(priceFont_);
  // The price is given its full width and is not elided; a long one takes its room from the name.
  const int priceWidth = priceMetrics.horizontalAdvance(tile->price) + 1;
  const int priceRight = menu.left() - theme::spacing::xs;
  painter.setFont(priceFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(priceRight - priceWidth, box.top(), priceWidth, box.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tile->price);

  const int left = square.right() + 1 + padding;
  // Clamped because a narrow tile with a long price could leave less than nothing for the texts.
  const int width = std::max(0, priceRight - priceWidth - theme::spacing::md - left);
  // The badge's height counts towards the block, so the texts move up and the whole stays centred
  // in the tile.
  const int textsHeight =
      texts_.height() + (tile->badge ? theme::spacing::xs + stockBadgeHeight : 0);
  int top = texts_.paint(painter, left, box.center().y() - textsHeight / 2, width,
                         tile->product.name, tile->subtitle);
  // Continues from the position the texts' painting returned, so the badge follows them; the space
  // added here must match the one counted in textsHeight.
  if (tile->badge) {
    top += theme::spacing::xs;
    paintStockBadge(painter, QPoint(left, top), *tile->badge, badgeFont_);
  }
}
