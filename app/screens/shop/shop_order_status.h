#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// How the panel shows an order's status: its words, its colour and the status it moves to.
struct ShopOrderStatus {
  QString wire;
  QString label;
  QRgb color = 0;
  // None once the order is done.
  std::optional<QString> next{};
};

// The statuses in the order of the filter chips.
const QList<ShopOrderStatus> &shopOrderStatuses();
// The status as shown; one the panel does not know shows its own value, in grey, with no next.
ShopOrderStatus shopOrderStatusOf(const QString &wire);
// A text of the service with the statuses it quotes ("preparing") in the panel's words
// ("Preparando").
QString withStatusLabels(QString text);
// "Efectivo", "Transferencia", else "Mercado Pago".
QString shopPaymentMethodLabel(const QString &method);

// What an order's card offers.
struct ShopOrderActions {
  bool invoice = false;
  bool cancel = false;
  // The label of the next status's button; none when there is no button.
  std::optional<QString> nextLabel{};

  friend bool operator==(const ShopOrderActions &, const ShopOrderActions &) = default;
};
ShopOrderActions shopOrderActionsOf(const StoreOrderOut &order);

// "2 × Gatorade".
QString shopOrderItemLine(const StoreOrderItemOut &item);
