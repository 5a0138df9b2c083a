#pragma once

#include "models/tab_records.h"

#include <QList>
#include <QString>

namespace today {
// The tabs' money per currency as one text; `remaining` counts what is still to be paid.
QString tabsTotal(const QList<TabSummaryOut> &tabs, bool remaining = false);
// The short label of a payment method; an unknown method shows as its own key.
QString paymentMethodLabel(const QString &method);
} // namespace today
