#pragma once

#include "screens/shop/shop_order_card.h"
#include "widgets/kit_card_list_view.h"

#include <QList>

#include <functional>

class ShopOrderCardDelegate;

// The orders as cards, painted as rows of one list so that a shop's whole history stays quick.
// A card's buttons, or its menu (the secondary click or the menu key), ask for its actions.
class ShopOrdersList : public KitCardListView {
  Q_OBJECT
public:
  using OnAction = std::function<void(const StoreOrderOut &, ShopOrderAction)>;

  explicit ShopOrdersList(OnAction onAction, QWidget *parent = nullptr);

  void setOrders(const QList<StoreOrderOut> &orders);
  // The card of an order, or null when the list does not show it.
  const ShopOrderCard *cardOf(const QString &orderId) const;
  // Where a card's button is, in the viewport; empty when it is not shown.
  QRect buttonRect(const QString &orderId, ShopOrderAction action) const;
  static QString keyOf(const QString &orderId);

protected:
  void itemClicked(const QModelIndex &index, const QPoint &at) override;

private:
  void act(const QString &key, ShopOrderAction action);
  void openMenu(const QString &key, const QPoint &at);

  OnAction onAction_;
  ShopOrderCardDelegate *delegate_;
};
