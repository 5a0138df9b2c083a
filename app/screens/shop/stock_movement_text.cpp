/*
 * Turns a recorded stock movement into the strings, icon and colour its row shows. The kind picks
 * a label and an icon from a fixed table, and the optional reason, remaining stock and change in
 * units then shape the other fields, each tested for a value before it is read.
 */
#include "screens/shop/stock_movement_text.h"

#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_style.h"

#include <QHash>

namespace {

struct KindLook {
  QString label;
  QString icon;
};

// The table is built on the first call and kept for later ones. A kind missing from it is shown by
// its raw name with a general icon, so its row still has a label.
KindLook lookOf(const QString &kind) {
  static const QHash<QString, KindLook> looks{
      {QStringLiteral("sale"), {QStringLiteral("Venta"), QStringLiteral("shopping_cart")}},
      {QStringLiteral("cancellation"),
       {QStringLiteral("Pedido cancelado"), QStringLiteral("replay")}},
      {QStringLiteral("expiration"), {QStringLiteral("Pago vencido"), QStringLiteral("timer_off")}},
      {QStringLiteral("restock"), {QStringLiteral("Reposición"), QStringLiteral("add_box")}},
      {QStringLiteral("adjustment"), {QStringLiteral("Ajuste manual"), QStringLiteral("tune")}},
  };
  const auto found = looks.constFind(kind);
  return found != looks.cend() ? *found : KindLook{kind, QStringLiteral("swap_vert")};
}

} // namespace

StockMovementText stockMovementText(const StockMovementOut &movement) {
  const KindLook look = lookOf(movement.kind);
  StockMovementText text{.label = look.label, .icon = look.icon};
  // The reason the adjustment sheet asked for is why the stock was set by hand; the service's
  // own notes on other movements say nothing the kind does not.
  if (movement.kind == QLatin1String("adjustment") && movement.reason &&
      !movement.reason->trimmed().isEmpty()) {
    text.label += QStringLiteral(": ") + movement.reason->trimmed();
  }
  text.detail = movement.createdAt.toLocalTime().toString(QStringLiteral("dd/MM HH:mm"));
  if (movement.stockAfter) {
    text.detail += QStringLiteral(" · quedaron ") + QString::number(*movement.stockAfter);
  }
  // No value is told apart from zero: it gives a dash, while 0 falls to the last branch and shares
  // the colour of a loss. Negative numbers bring their own sign; the plus has to be added.
  if (!movement.qtyDelta) {
    text.change = QStringLiteral("—");
    text.changeColor = theme::colors::hint;
  } else if (*movement.qtyDelta > 0) {
    text.change = QStringLiteral("+") + QString::number(*movement.qtyDelta);
    text.changeColor = shop_style::unitsIn;
  } else {
    text.change = QString::number(*movement.qtyDelta);
    text.changeColor = shop_style::outOfStock;
  }
  return text;
}
