#include "screens/shop/shop_order_status.h"

#include "screens/shop/shop_orders_style.h"

namespace {

const QString cancelled = QStringLiteral("cancelled");
const QString delivered = QStringLiteral("delivered");

} // namespace

const QList<ShopOrderStatus> &shopOrderStatuses() {
  // Each entry names the wire value that follows it: pending, preparing, ready, delivered. The
  // last two entries end the chain with none.
  static const QList<ShopOrderStatus> statuses{
      {QStringLiteral("pending"), QStringLiteral("Pendiente"), shop_orders_style::pending,
       QStringLiteral("preparing")},
      {QStringLiteral("preparing"), QStringLiteral("Preparando"), shop_orders_style::preparing,
       QStringLiteral("ready")},
      {QStringLiteral("ready"), QStringLiteral("Listo"), shop_orders_style::ready, delivered},
      {delivered, QStringLiteral("Entregado"), shop_orders_style::delivered, std::nullopt},
      {cancelled, QStringLiteral("Cancelado"), shop_orders_style::cancelled, std::nullopt},
  };
  return statuses;
}

ShopOrderStatus shopOrderStatusOf(const QString &wire) {
  for (const ShopOrderStatus &status : shopOrderStatuses()) {
    if (status.wire == wire) {
      return status;
    }
  }
  return {wire, wire, shop_orders_style::pending, std::nullopt};
}

QString withStatusLabels(QString text) {
  for (const ShopOrderStatus &status : shopOrderStatuses()) {
    const QLatin1Char quote('"');
    // The quotes are part of the match, so a status inside another word, such as ready in
    // "already", is left alone.
    text.replace(quote + status.wire + quote, quote + status.label + quote);
  }
  return text;
}

QString shopPaymentMethodLabel(const QString &method) {
  if (method == QLatin1String("cash")) {
    return QStringLiteral("Efectivo");
  }
  if (method == QLatin1String("transfer")) {
    return QStringLiteral("Transferencia");
  }
  return QStringLiteral("Mercado Pago");
}

ShopOrderActions shopOrderActionsOf(const StoreOrderOut &order) {
  const bool done = order.status == delivered || order.status == cancelled;
  ShopOrderActions actions;
  // This does not look at done: a delivered order that is paid can still be invoiced, while a
  // cancelled one cannot.
  actions.invoice = order.paymentId && !order.paymentId->isEmpty() &&
                    order.paymentStatus == QStringLiteral("paid") && order.status != cancelled;
  actions.cancel = !done;
  if (!done) {
    // An order that is ready moves to delivered, so its button reads "Entregado". An unknown
    // status has no next and gets no such button, though it can still be cancelled.
    if (const std::optional<QString> next = shopOrderStatusOf(order.status).next) {
      actions.nextLabel = shopOrderStatusOf(*next).label;
    }
  }
  return actions;
}

QString shopOrderItemLine(const StoreOrderItemOut &item) {
  return QString::number(item.qty) + QStringLiteral(" × ") + item.productName;
}
