#pragma once

#include "screens/shop/shop_order_card.h"
#include "widgets/kit_list_delegate.h"

#include <QFont>
#include <QRect>

// Paints an order's card: the status badge and the payment method, a line per item, the
// coupon, a divider, and the total with the card's buttons beside it.
class ShopOrderCardDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit ShopOrderCardDelegate(QObject *parent = nullptr);

  // The action whose button lies under `point`, in a row drawn in `rowRect`.
  ShopOrderAction actionAt(const QRect &rowRect, const QModelIndex &index,
                           const QPoint &point) const;
  // Where a button is drawn in a row's rect; empty when the card has none.
  QRect buttonRect(const QRect &rowRect, const QModelIndex &index, ShopOrderAction action) const;

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  struct Parts {
    QRect badge;
    QRect method;
    QRect lines;
    QRect divider;
    QRect total;
    QRect invoice;
    QRect cancel;
    QRect advance;
  };
  Parts partsOf(const QRect &box, const ShopOrderCard &card) const;
  CardButtonLook buttonLook() const;

  QFont badgeFont_;
  QFont lineFont_;
  QFont totalFont_;
  QFont buttonFont_;
};
