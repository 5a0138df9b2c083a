/*
 * Writes integer cents as text and reads typed amounts back. The sign is split off first through
 * magnitude, so that pesos (abs / 100) and centavos (abs % 100) come from an unsigned number and
 * groupThousands gets bare digits. formatMoneyCents sets a currency symbol before the text of
 * formatMoneyInput, and joinByCurrency applies the caller's way of writing to each total. The two
 * parse functions leave the reading to core/format/money_input.h.
 */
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
  // Unsigned subtraction wraps by definition, so the lowest qint64 gives 9223372036854775808,
  // which a signed negation could not hold.
  return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

} // namespace

QString groupThousands(const QString &digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    const qsizetype remaining = digits.size() - i;
    // A dot goes in where the digits left are a multiple of three: "1234567" gets one with 6 left
    // and one with 3 left. The i > 0 test keeps "123" from becoming ".123". A sign in the text
    // would be counted as a digit.
    if (i > 0 && remaining % 3 == 0) {
      out += QLatin1Char('.');
    }
    out += digits.at(i);
  }
  return out;
}

QString formatMoneyCents(qint64 cents, const QString &currency) {
  // Shares its number text with the amount fields, so a change to formatMoneyInput changes both.
  return currencySymbol(currency) + formatMoneyInput(cents);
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
  return (cents < 0 ? QStringLiteral("$-") : QStringLiteral("$")) +
         groupThousands(QString::number(pesos));
}

QString joinByCurrency(const QMap<QString, qint64> &totals,
                       const std::function<QString(qint64, const QString &)> &format) {
  if (totals.isEmpty()) {
    return format(0, QStringLiteral("ARS"));
  }
  QStringList parts;
  const auto ars = totals.constFind(QStringLiteral("ARS"));
  // Taken out of key order to come first; the loop below skips it so that it is not written twice.
  if (ars != totals.cend()) {
    parts << format(*ars, ars.key());
  }
  // QMap keeps its keys in ascending order of their text.
  for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
    if (it.key() != QLatin1String("ARS")) {
      parts << format(it.value(), it.key());
    }
  }
  return parts.join(QStringLiteral(" + "));
}

QString formatPesosDropped(qint64 cents) {
  // Integer division cuts toward zero, which leaves nothing for formatWholePesos to round: 1234599
  // becomes 1234500, and -199 becomes -100.
  return formatWholePesos(cents / 100 * 100);
}

QString formatMoneyByCurrency(const QMap<QString, qint64> &totals) {
  return joinByCurrency(
      totals, [](qint64 cents, const QString &code) { return formatMoneyCents(cents, code); });
}

std::optional<qint64> parsePriceCents(const QString &text) {
  // Only the value is kept, so an amount over the ceiling and an unreadable text look the same to
  // the caller.
  return readPriceCents(text).value;
}

std::optional<qint64> parseMoneyField(const QString &text) {
  return readMoneyText(text).value;
}

QString formatMoneyInput(qint64 cents) {
  const quint64 abs = magnitude(cents);
  QString text =
      (cents < 0 ? QStringLiteral("-") : QString()) + groupThousands(QString::number(abs / 100));
  // 150005 cents leave 5, padded to ",05"; 150000 leave 0 and get no decimals.
  if (abs % 100 != 0) {
    text += QLatin1Char(',') + QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
  }
  return text;
}
