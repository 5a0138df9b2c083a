#pragma once

#include "models/shop_records.h"
#include "screens/shop/product_name_lines.h"
#include "screens/shop/shop_texts.h"
#include "widgets/kit_list_delegate.h"
#include "widgets/product_kind_style.h"

#include <QFont>
#include <QMetaType>
#include <QString>

#include <optional>

// What a product's row shows in the inventory and in the receipt's product picker, worked out
// once when the list changes.
struct StockProductRowValues {
  ProductOut product{};
  ProductKindStyle style{};
  QString subtitle{};
  std::optional<StockBadge> tag{};
  // Whether the row ends in the "Ajustar stock" button.
  bool adjustable = false;

  friend bool operator==(const StockProductRowValues &a, const StockProductRowValues &b) {
    return a.product == b.product && a.style == b.style && a.subtitle == b.subtitle &&
           a.adjustable == b.adjustable && a.tag.has_value() == b.tag.has_value() &&
           (!a.tag || (a.tag->text == b.tag->text && a.tag->color == b.tag->color));
  }
};
Q_DECLARE_METATYPE(StockProductRowValues)

// Paints a product's row: its kind's square, its name over a muted line, its stock tag and, in
// the inventory, the adjust button at its end.
class InventoryRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  // The room above every row but the first.
  static constexpr int rowGap = 8;

  explicit InventoryRowDelegate(QObject *parent = nullptr);

  // Where the adjust button lies in a row's box.
  static QRect adjustRect(const QRect &box);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  ProductNameLines texts_;
  QFont tagFont_;
};
