#pragma once

#include "core/format/money_format.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

// Sums of cents that refuse to wrap: the service's amounts are added up here, and a total that
// no longer fits is shown as out of range rather than as a wrong (even negative) figure.
class MoneySums {
public:
  // Adds `cents` to the currency's total; once a sum would overflow, the whole is out of range.
  void add(const QString &currency, qint64 cents) {
    qint64 &total = totals_[currency];
    if (__builtin_add_overflow(total, cents, &total)) {
      overflowed_ = true;
    }
  }
  // `minuend - subtrahend` added, under the same rule.
  void addDifference(const QString &currency, qint64 minuend, qint64 subtrahend) {
    qint64 difference = 0;
    if (__builtin_sub_overflow(minuend, subtrahend, &difference)) {
      overflowed_ = true;
      return;
    }
    add(currency, difference);
  }
  bool overflowed() const { return overflowed_; }
  const QMap<QString, qint64> &totals() const { return totals_; }

  // The totals as formatMoneyByCurrency writes them, or the out-of-range text.
  QString text() const {
    return overflowed_ ? QStringLiteral("Monto fuera de rango") : formatMoneyByCurrency(totals_);
  }

private:
  QMap<QString, qint64> totals_;
  bool overflowed_ = false;
};
