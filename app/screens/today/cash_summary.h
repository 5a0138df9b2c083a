#pragma once

#include "models/analytics_records.h"

#include <QList>
#include <QString>

namespace today {

// One chip of the cash section: a label and an amount, the cash chip picked out.
struct MoneyChipValue {
  QString label;
  QString amount;
  bool highlighted = false;

  friend bool operator==(const MoneyChipValue &, const MoneyChipValue &) = default;
};

// What the cash section shows of the day's revenue.
struct CashSummary {
  QString total;
  QList<MoneyChipValue> byMethod;
  QList<MoneyChipValue> byPurpose;
};

// The label of what a payment was for; a purpose the desk has no name for shows as its own
// key with a capital.
QString purposeLabel(const QString &purpose);
// Without a record (failed, no club) the total is the zero amount and there are no chips.
CashSummary cashSummary(const RevenueOut *revenue);

} // namespace today
