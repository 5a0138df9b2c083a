/*
 * Converts cents to units and writes them with a symbol, grouped thousands or a short suffix. Both
 * public functions round to the nearest unit of the scale they print.
 */
#include "screens/stats/stats_money.h"

#include "core/format/money_format.h"

#include <cmath>

namespace {

QString symbolFor(const QString &currency) {
  return currency == u"ARS" ? QStringLiteral("$") : QStringLiteral("US$");
}

// Halves away from zero, as people round money.
qint64 roundedUnits(double value) {
  return qint64(std::llround(value));
}

QString signedUnits(qint64 units) {
  const QString digits = groupThousands(QString::number(units < 0 ? -units : units));
  return units < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

QString formatMoney(qint64 cents, const QString &currency) {
  const qint64 units = roundedUnits(double(cents) / 100.0);
  // The sign comes from the rounded units: -40 cents round to 0 and read "$0", without a minus.
  const QString sign = units < 0 ? QStringLiteral("-") : QString();
  return sign + symbolFor(currency) + groupThousands(QString::number(units < 0 ? -units : units));
}

QString formatMoneyShort(qint64 cents, const QString &currency) {
  const double value = double(cents) / 100.0;
  const double size = std::fabs(value);
  const QString symbol = symbolFor(currency);
  if (size >= 1'000'000) {
    const double millions = value / 1'000'000;
    // A whole number of millions drops its decimal: 2000000 units give "$2M", and 1500000 give
    // "$1,5M".
    const bool whole = millions == std::trunc(millions);
    return symbol + QString::number(millions, 'f', whole ? 0 : 1).replace(u'.', u',') +
           QStringLiteral("M");
  }
  if (size >= 1'000) {
    // 1260000 cents are 12600 units, or 12.6 thousands, which round to "$13k".
    return symbol + signedUnits(roundedUnits(value / 1'000)) + QStringLiteral("k");
  }
  return symbol + signedUnits(roundedUnits(value));
}
