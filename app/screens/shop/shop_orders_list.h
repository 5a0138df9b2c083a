#pragma once

#include "screens/shop/shop_order_card.h"
#include "widgets/kit_list_view.h"

#include <QList>

#include <functional>

class QMenu;
class ShopOrderCardDelegate;

// The orders as cards, painted as rows of one list so that a shop's whole history stays quick.
// A card's buttons, or its menu (the secondary click or the menu key), ask for its actions.
class ShopOrdersList : public KitListView {
  Q_OBJECT
public:
  using OnAction = std::function<void(const StoreOrderOut &, ShopOrderAction)>;

  explicit ShopOrdersList(OnAction onAction, QWidget *parent = nullptr);

  void setOrders(const QList<StoreOrderOut> &orders);
  // The card of an order, or null when the list does not show it.
  const ShopOrderCard *cardOf(const QString &orderId) const;
  // Where a card's button is, in the viewport; empty when it is not shown.
  QRect buttonRect(const QString &orderId, ShopOrderAction action) const;
  // The menu last opened, while it is there.
  QMenu *menu() const { return menu_; }

  static QString keyOf(const QString &orderId);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void act(const QString &key, ShopOrderAction action);
  void openMenu(const QString &key, const QPoint &at);
  void centre();

  OnAction onAction_;
  ShopOrderCardDelegate *delegate_;
  QMenu *menu_ = nullptr;
};
