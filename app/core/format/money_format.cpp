#include "core/format/money_format.h"

#include "core/format/money_input.h"

namespace {

QString currencySymbol(const QString &currency) {
  const QString code = currency.toUpper();
  if (code == QLatin1String("ARS")) {
    return QStringLiteral("$");
  }
  if (code == QLatin1String("USD")) {
    return QStringLiteral("US$");
  }
  if (code == QLatin1String("EUR")) {
    return QStringLiteral("€");
  }
  if (code == QLatin1String("BRL")) {
    return QStringLiteral("R$");
  }
  // An unknown code keeps the case it was given.
  return currency + QLatin1Char(' ');
}

// Magnitude of a signed amount without overflowing on the most negative value.
quint64 magnitude(qint64 value) {
  return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

} // namespace

QString groupThousands(const QString &digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    const qsizetype remaining = digits.size() - i;
    if (i > 0 && remaining % 3 == 0) {
      out += QLatin1Char('.');
    }
    out += digits.at(i);
  }
  return out;
}

QString formatMoneyCents(qint64 cents, const QString &currency) {
  const quint64 abs = magnitude(cents);
  QString number = groupThousands(QString::number(abs / 100));
  if (abs % 100 != 0) {
    number += QLatin1Char(',') + QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
  }
  return currencySymbol(currency) + (cents < 0 ? QStringLiteral("-") : QString()) + number;
}

QString formatArs(qint64 cents) {
  const quint64 abs = magnitude(cents);
  return (cents < 0 ? QStringLiteral("-$ ") : QStringLiteral("$ ")) +
         groupThousands(QString::number(abs / 100)) + QLatin1Char(',') +
         QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
}

QString formatWholePesos(qint64 cents) {
  // Half a peso goes away from zero, in integers so that no amount loses a cent to rounding.
  const quint64 pesos = (magnitude(cents) + 50) / 100;
  return (cents < 0 ? QStringLiteral("$-") : QStringLiteral("$")) + QString::number(pesos);
}

QString formatMoneyByCurrency(const QMap<QString, qint64> &totals) {
  if (totals.isEmpty()) {
    return formatMoneyCents(0);
  }
  QStringList parts;
  const auto ars = totals.constFind(QStringLiteral("ARS"));
  if (ars != totals.cend()) {
    parts << formatMoneyCents(*ars, ars.key());
  }
  // QMap keeps its keys in ascending order of their text.
  for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
    if (it.key() != QLatin1String("ARS")) {
      parts << formatMoneyCents(it.value(), it.key());
    }
  }
  return parts.join(QStringLiteral(" + "));
}

std::optional<qint64> parsePriceCents(const QString &text) {
  return readPriceCents(text).value;
}

std::optional<qint64> parseMoneyField(const QString &text) {
  return readWholePesos(text).value;
}

QString formatMoneyInput(qint64 pesos) {
  return (pesos < 0 ? QStringLiteral("-") : QString()) +
         groupThousands(QString::number(magnitude(pesos)));
}
