#include "screens/shop/shop_orders_list.h"

#include "core/format/money_format.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_order_card_delegate.h"
#include "screens/shop/shop_orders_style.h"
#include "widgets/kit_list_model.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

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
    : KitListView(parent), onAction_(std::move(onAction)),
      delegate_(new ShopOrderCardDelegate(this)) {
  setObjectName(QStringLiteral("shopOrdersList"));
  setAccessibleName(QStringLiteral("Pedidos"));
  setItemDelegate(delegate_);
  rows()->setDescriber(describe);
  // A card opens nothing of its own: its buttons act, and its menu offers the same actions to
  // the keyboard.
  connect(this, &KitListView::itemMenuRequested, this, &ShopOrdersList::openMenu);
  centre();
}

QString ShopOrdersList::keyOf(const QString &orderId) {
  return keyPrefix + orderId;
}

void ShopOrdersList::setOrders(const QList<StoreOrderOut> &orders) {
  QList<KitListRow> list;
  list.reserve(orders.size());
  for (const StoreOrderOut &order : orders) {
    list.append({keyOf(order.id), KitListRow::Kind::item,
                 QVariant::fromValue(ShopOrderCard{order, shopOrderActionsOf(order)})});
  }
  rows()->setRows(std::move(list));
}

const ShopOrderCard *ShopOrdersList::cardOf(const QString &orderId) const {
  return rows()->valueOf<ShopOrderCard>(keyOf(orderId));
}

QRect ShopOrdersList::buttonRect(const QString &orderId, ShopOrderAction action) const {
  const QModelIndex index = rows()->indexOf(keyOf(orderId));
  return index.isValid() ? delegate_->buttonRect(visualRect(index), index, action) : QRect();
}

void ShopOrdersList::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  KitListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !index.isValid()) {
    return;
  }
  const ShopOrderAction action = delegate_->actionAt(visualRect(index), index, at);
  if (action != ShopOrderAction::none) {
    act(index.data(KitListModel::keyRole).toString(), action);
  }
}

void ShopOrdersList::act(const QString &key, ShopOrderAction action) {
  const ShopOrderCard *card = rows()->valueOf<ShopOrderCard>(key);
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
  // Only this list makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    menu_->deleteLater();
  }
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("shopOrderMenu"));
  const auto entry = [this, key](const QString &icon, const QString &label, ShopOrderAction action,
                                 const QString &name) {
    QAction *item = menu_->addAction(materialIcon(icon), label);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, key, action] { act(key, action); });
  };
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
  if (menu_->isEmpty()) {
    return;
  }
  menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
}

void ShopOrdersList::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  centre();
}

void ShopOrdersList::centre() {
  const int room = theme::spacing::lg;
  const int side = room + std::max(0, (width() - 2 * room - shop_orders_style::maxWidth) / 2);
  setContentRoom(side, theme::spacing::md, theme::spacing::xxl);
}
