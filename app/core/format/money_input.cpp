#include "core/format/money_input.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Reads decimal digits into `out`, failing instead of wrapping when they do not fit.
bool accumulate(QStringView digits, quint64 &out) {
  for (QChar ch : digits) {
    const quint64 digit = quint64(ch.unicode() - u'0');
    if (out > (std::numeric_limits<quint64>::max() - digit) / 10) {
      return false;
    }
    out = out * 10 + digit;
  }
  return true;
}

// Digits too many for 64 bits are above the ceiling as well: the amount is checked before any
// arithmetic, never after it wrapped.
MoneyReading withinCeiling(QStringView digits, quint64 ceiling) {
  quint64 value = 0;
  if (!accumulate(digits, value) || value > ceiling) {
    return {.value = std::nullopt, .aboveCeiling = true};
  }
  return {.value = qint64(value)};
}

} // namespace

QString moneyCeilingText() {
  return QStringLiteral("El monto máximo es $ 999.999.999,99");
}

MoneyReading readTypedCents(const QString &text) {
  const MoneyReading reading = readMoneyText(text);
  if (reading.value || reading.aboveCeiling) {
    return reading;
  }
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QLatin1Char('$'));
  static const QRegularExpression dotDecimal(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));
  const QRegularExpressionMatch match = dotDecimal.match(cleaned);
  if (!match.hasMatch()) {
    return {};
  }
  // At most two decimals are accepted, so the cents are exact and need no rounding.
  return withinCeiling(match.captured(1) + match.captured(2).leftJustified(2, QLatin1Char('0')),
                       quint64(maxMoneyCents));
}

MoneyReading readPriceCents(const QString &text) {
  MoneyReading reading = readTypedCents(text);
  if (reading.value == 0) {
    reading.value.reset();
  }
  return reading;
}

MoneyReading readMoneyText(const QString &text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QChar(0x00A0));
  cleaned.remove(QLatin1Char('$'));
  static const QRegularExpression amount(
      QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]{0,2}))?$"));
  const QRegularExpressionMatch match = amount.match(cleaned);
  if (!match.hasMatch()) {
    return {};
  }
  const QString whole = match.captured(1).remove(QLatin1Char('.'));
  return withinCeiling(whole + match.captured(2).leftJustified(2, QLatin1Char('0')),
                       quint64(maxMoneyCents));
}

QString unreadableMoneyText() {
  return QStringLiteral("Ingresá un monto válido (ej: 1.500,50)");
}

QString moneyTextProblem(const QString &text) {
  if (text.trimmed().isEmpty()) {
    return {};
  }
  const MoneyReading reading = readMoneyText(text);
  if (reading.aboveCeiling) {
    return moneyCeilingText();
  }
  return reading.value ? QString() : unreadableMoneyText();
}
