#pragma once

#include "screens/shop/product_name_lines.h"
#include "widgets/kit_list_delegate.h"

#include <QFont>

struct ProductKindStyle;
struct StockBadge;
class QPainter;

class QAbstractItemView;

// Paints the catalogue: each section's header (the kind's square, the name, "· n") across the
// list, and the products as tiles side by side, as many a row as the window's width allows.
class ShopTileDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit ShopTileDelegate(QAbstractItemView *view);

  // The tile inside its cell (the item's rectangle in the view), and its "Acciones" button.
  static QRect tileRect(const QRect &cell, const QModelIndex &index);
  static QRect menuRect(const QRect &tile);
  // A category section's "Opciones de la sección" button inside its header's cell.
  static QRect headerMenuRect(const QRect &cell, const QModelIndex &index);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
  int itemHeight(const QModelIndex &) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  void paintHeader(QPainter &painter, const QRect &box, const QModelIndex &index) const;
  int rowWidth() const;

  QAbstractItemView *view_;
  QFont headerFont_;
  QFont countFont_;
  ProductNameLines texts_;
  QFont priceFont_;
  QFont badgeFont_;
  int headerHeight_;
};

// The width of a tile's cell in a row of `columns` over `width`: the gap between tiles belongs
// to the cell before it, and the row never fills the last pixel, so the list never wraps early.
int shopCellWidth(int width, int column, int columns);

// The rounded square in the kind's pale colour with its icon, as every product row shows it.
void paintKindSquare(QPainter &painter, const QRect &square, const ProductKindStyle &style,
                     int iconSize);
// That square at the start of a product's row or tile drawn in `box`; returns where it is.
QRect paintProductSquare(QPainter &painter, const QRect &box, const ProductKindStyle &style);

// A stock badge: its words in its colour on a pill of that colour, faint, as high as this.
inline constexpr int stockBadgeHeight = 18;
int stockBadgeWidth(const StockBadge &badge, const QFont &font);
void paintStockBadge(QPainter &painter, const QPoint &topLeft, const StockBadge &badge,
                     const QFont &font);
