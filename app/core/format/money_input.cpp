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

MoneyReading readPriceCents(const QString &text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QLatin1Char('$'));
  if (cleaned.isEmpty()) {
    return {};
  }
  static const QRegularExpression grouped(
      QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]{1,2}))?$"));
  static const QRegularExpression commaDecimal(QStringLiteral("^([0-9]+)(?:,([0-9]{1,2}))?$"));
  static const QRegularExpression dotDecimal(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));

  QString whole;
  QString fraction;
  if (const auto m = grouped.match(cleaned); m.hasMatch()) {
    whole = m.captured(1).remove(QLatin1Char('.'));
    fraction = m.captured(2);
  } else if (const auto m2 = commaDecimal.match(cleaned); m2.hasMatch()) {
    whole = m2.captured(1);
    fraction = m2.captured(2);
  } else if (const auto m3 = dotDecimal.match(cleaned); m3.hasMatch()) {
    whole = m3.captured(1);
    fraction = m3.captured(2);
  } else {
    return {};
  }
  // At most two decimals are accepted, so the cents are exact and need no rounding.
  const QString centsDigits = whole + fraction.leftJustified(2, QLatin1Char('0'));
  MoneyReading reading = withinCeiling(centsDigits, quint64(maxMoneyCents));
  if (reading.value == 0) {
    reading.value.reset();
  }
  return reading;
}

MoneyReading readWholePesos(const QString &text) {
  QString digits;
  for (QChar ch : text) {
    if (ch >= u'0' && ch <= u'9') {
      digits += ch;
    }
  }
  if (digits.isEmpty()) {
    return {};
  }
  return withinCeiling(digits, quint64(maxMoneyPesos));
}
