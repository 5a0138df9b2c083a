/*
 * Shows orders as cards and passes the action chosen on one to the callback given at construction.
 * setOrders turns each order into a keyed row together with the actions it allows. A click on a
 * painted button and an entry of the card's menu both end in act, which looks the card up by key
 * and checks the action again before calling out.
 */
#include "screens/shop/shop_orders_list.h"

#include "core/format/money_format.h"
#include "screens/shop/shop_order_card_delegate.h"
#include "screens/shop/shop_orders_style.h"
#include "widgets/kit_list_model.h"

namespace {

const QString keyPrefix = QStringLiteral("shop-order:");

// As the card reads: the status, then the items, the total and the payment.
QString describe(const KitListRow &row, int role) {
  const auto card = row.value.value<ShopOrderCard>();
  if (role == Qt::AccessibleTextRole) {
    return shopOrderStatusOf(card.order.status).label;
  }
  QStringList parts;
  for (const StoreOrderItemOut &item : card.order.items) {
    parts << shopOrderItemLine(item);
  }
  parts << formatWholePesos(card.order.totalCents)
        << shopPaymentMethodLabel(card.order.paymentMethod);
  return parts.join(QStringLiteral(", "));
}

// Must agree with the conditions in openMenu and in the delegate's partsOf, or a button or entry
// would show and then do nothing.
bool offers(const ShopOrderCard &card, ShopOrderAction action) {
  switch (action) {
  case ShopOrderAction::invoice:
    return card.actions.invoice;
  case ShopOrderAction::cancel:
    return card.actions.cancel;
  case ShopOrderAction::advance:
    return card.actions.nextLabel.has_value();
  case ShopOrderAction::none:
    break;
  }
  return false;
}

} // namespace

ShopOrdersList::ShopOrdersList(OnAction onAction, QWidget *parent)
    : KitCardListView(shop_orders_style::maxWidth, parent), onAction_(std::move(onAction)),
      delegate_(new ShopOrderCardDelegate(this)) {
  setObjectName(QStringLiteral("shopOrdersList"));
  setAccessibleName(QStringLiteral("Pedidos"));
  // The list also keeps the delegate by its own type, because it asks it for button rectangles and
  // for the action under a point.
  setItemDelegate(delegate_);
  rows()->setDescriber(describe);
  // A card opens nothing of its own: its buttons act, and its menu offers the same actions to
  // the keyboard.
  connect(this, &KitListView::itemMenuRequested, this, &ShopOrdersList::openMenu);
}

QString ShopOrdersList::keyOf(const QString &orderId) {
  return keyPrefix + orderId;
}

void ShopOrdersList::setOrders(const QList<StoreOrderOut> &orders) {
  QList<KitListRow> list;
  list.reserve(orders.size());
  for (const StoreOrderOut &order : orders) {
    // The actions are worked out here, once for each load, so the delegate and the menu read the
    // same answer.
    list.append({keyOf(order.id), KitListRow::Kind::item,
                 QVariant::fromValue(ShopOrderCard{order, shopOrderActionsOf(order)})});
  }
  rows()->setRows(std::move(list));
}

const ShopOrderCard *ShopOrdersList::cardOf(const QString &orderId) const {
  return rows()->valueOf<ShopOrderCard>(keyOf(orderId));
}

// Gives an empty rectangle both for an order that is not in the list and for a button its card
// does not offer.
QRect ShopOrdersList::buttonRect(const QString &orderId, ShopOrderAction action) const {
  const QModelIndex index = rows()->indexOf(keyOf(orderId));
  return index.isValid() ? delegate_->buttonRect(visualRect(index), index, action) : QRect();
}

void ShopOrdersList::itemClicked(const QModelIndex &index, const QPoint &at) {
  // The click's point and visualRect are both in the viewport's coordinates, so they can be
  // compared directly. A click on the card outside its buttons does nothing.
  const ShopOrderAction action = delegate_->actionAt(visualRect(index), index, at);
  if (action != ShopOrderAction::none) {
    act(index.data(KitListModel::keyRole).toString(), action);
  }
}

void ShopOrdersList::act(const QString &key, ShopOrderAction action) {
  const ShopOrderCard *card = rows()->valueOf<ShopOrderCard>(key);
  // Tested against the card as it is now: the order may have changed or left the list since the
  // menu was opened, and then nothing happens.
  if (card && onAction_ && offers(*card, action)) {
    // A copy: the action may reload the list, which replaces the card.
    const StoreOrderOut order = card->order;
    onAction_(order, action);
  }
}

void ShopOrdersList::openMenu(const QString &key, const QPoint &at) {
  const ShopOrderCard *card = rows()->valueOf<ShopOrderCard>(key);
  if (!card) {
    return;
  }
  startMenu(QStringLiteral("shopOrderMenu"));
  // The entry captures the key and not the card's pointer, because setOrders may replace the rows
  // while the menu is open.
  const auto entry = [this, key](const QString &icon, const QString &label, ShopOrderAction action,
                                 const QString &name) {
    addMenuEntry(icon, label, name, true, [this, key, action] { act(key, action); });
  };
  // The entries follow the card's own actions, with the step forward first and cancelling last.
  if (card->actions.nextLabel) {
    entry(QStringLiteral("arrow_forward"), *card->actions.nextLabel, ShopOrderAction::advance,
          QStringLiteral("advanceOrderAction"));
  }
  if (card->actions.invoice) {
    entry(QStringLiteral("receipt_long"), QStringLiteral("Facturar"), ShopOrderAction::invoice,
          QStringLiteral("invoiceOrderAction"));
  }
  if (card->actions.cancel) {
    entry(QStringLiteral("cancel"), QStringLiteral("Cancelar"), ShopOrderAction::cancel,
          QStringLiteral("cancelOrderAction"));
  }
  popUpMenu(at);
}
