#include "screens/today/today_money.h"

#include "core/format/money_format.h"

#include <QMap>

namespace today {

QString tabsTotal(const QList<TabSummaryOut> &tabs, bool remaining) {
  QMap<QString, qint64> totals;
  for (const TabSummaryOut &tab : tabs)
    totals[tab.currency] += remaining ? tab.totalCents - tab.paidCents : tab.totalCents;
  return formatMoneyByCurrency(totals);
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
