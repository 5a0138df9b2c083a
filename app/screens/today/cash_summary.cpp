/*
 * Turns the day's revenue record into ready-made strings for the cash section. cashSummary walks
 * the purpose entries first, building a chip from each and adding its amount to the running sums,
 * then walks the method entries, which give chips but add nothing to the total. Chips keep the
 * order of the record's lists, and purposeLabel supplies the purpose names.
 */
#include "screens/today/cash_summary.h"

#include "core/format/money_format.h"
#include "core/format/money_sum.h"
#include "screens/today/today_money.h"
#include "screens/today/today_text.h"

#include <QHash>
#include <QMap>

namespace today {

QString purposeLabel(const QString &purpose) {
  // Built on the first call and kept for later ones. Several keys share a label, and cashSummary
  // does not merge them: entries for class_session and class_pack give two chips, both reading
  // "Clases".
  static const QHash<QString, QString> labels = {
      {QStringLiteral("booking_deposit"), QStringLiteral("Señas de reservas")},
      {QStringLiteral("booking_balance"), QStringLiteral("Saldos de reservas")},
      {QStringLiteral("open_match_court"), QStringLiteral("Partidos abiertos")},
      {QStringLiteral("tournament_registration"), QStringLiteral("Torneos")},
      {QStringLiteral("store_order"), QStringLiteral("Tienda")},
      {QStringLiteral("store_tab"), QStringLiteral("Cuentas")},
      {QStringLiteral("membership"), QStringLiteral("Membresías")},
      {QStringLiteral("subscription"), QStringLiteral("Membresías")},
      {QStringLiteral("class_subscription"), QStringLiteral("Clases")},
      {QStringLiteral("class_subscription_renewal"), QStringLiteral("Clases")},
      {QStringLiteral("class_session"), QStringLiteral("Clases")},
      {QStringLiteral("class_pack"), QStringLiteral("Clases")},
      {QStringLiteral("credit_pack"), QStringLiteral("Créditos")},
      {QStringLiteral("event_hall_deposit"), QStringLiteral("Señas de salón")},
      {QStringLiteral("event_hall_balance"), QStringLiteral("Salones")},
  };
  const auto found = labels.constFind(purpose);
  return found != labels.constEnd() ? *found : capitalize(purpose);
}

CashSummary cashSummary(const RevenueOut *revenue) {
  CashSummary summary;
  MoneySums sums;
  if (revenue) {
    for (const RevenueByPurposeOut &entry : revenue->totals) {
      sums.add(entry.currency, entry.amountCents);
      summary.byPurpose << MoneyChipValue{purposeLabel(entry.purpose),
                                          formatMoneyCents(entry.amountCents, entry.currency)};
    }
    for (const RevenueByMethodOut &entry : revenue->byMethod) {
      // The cash section names unknown methods with a capital, unlike the settled tabs.
      const QString known = paymentMethodLabel(entry.paymentMethod);
      // A label equal to its key is taken as the mark of a method without a name of its own. The
      // highlight compares the raw key, so it does not depend on how the label is worded.
      summary.byMethod << MoneyChipValue{known == entry.paymentMethod ? capitalize(known) : known,
                                         formatMoneyCents(entry.amountCents, entry.currency),
                                         entry.paymentMethod == QStringLiteral("cash")};
    }
  }
  summary.total = sums.text();
  return summary;
}

} // namespace today
