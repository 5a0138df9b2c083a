/*
 * Adds up tabs by currency into one text and shortens payment method keys for display.
 */
#include "screens/today/today_money.h"

#include "core/format/money_format.h"
#include "core/format/money_sum.h"

namespace today {

QString tabsTotal(const QList<TabSummaryOut> &tabs, bool remaining) {
  MoneySums sums;
  // A tab of 5000 cents with 2000 paid goes in as 5000 and 2000 when `remaining` is set, else as
  // 5000 and 0.
  for (const TabSummaryOut &tab : tabs)
    sums.addDifference(tab.currency, tab.totalCents, remaining ? tab.paidCents : 0);
  return sums.text();
}

QString paymentMethodLabel(const QString &method) {
  if (method == QStringLiteral("cash"))
    return QStringLiteral("Efectivo");
  if (method == QStringLiteral("mercadopago"))
    return QStringLiteral("MP");
  if (method == QStringLiteral("transfer"))
    return QStringLiteral("Transf.");
  return method;
}

} // namespace today
