/*
 * Words the shop's sales and stock-out figures in Spanish; topProductFigures formats its money
 * through shopStatsMoney, so both drop the centavos alike.
 */
#include "screens/shop/shop_stats_texts.h"

#include "core/format/money_format.h"

QString shopStatsMoney(qint64 cents) {
  return formatPesosDropped(cents);
}

QString stockoutTimesText(int times) {
  // Zero takes the plural: "se agotó 0 veces".
  if (times == 1) {
    return QStringLiteral("se agotó 1 vez");
  }
  return QStringLiteral("se agotó ") + QString::number(times) + QStringLiteral(" veces");
}

QString topProductFigures(int qtySold, qint64 revenueCents) {
  return QString::number(qtySold) + QStringLiteral(" u. · ") + shopStatsMoney(revenueCents);
}
