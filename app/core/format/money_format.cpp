#include "core/format/money_format.h"

#include <QRegularExpression>

#include <limits>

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
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QLatin1Char('$'));
  if (cleaned.isEmpty()) {
    return std::nullopt;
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
    return std::nullopt;
  }
  // At most two decimals are accepted, so the cents are exact and need no rounding.
  const QString centsDigits = whole + fraction.leftJustified(2, QLatin1Char('0'));
  quint64 cents = 0;
  if (!accumulate(centsDigits, cents) || cents > quint64(std::numeric_limits<qint64>::max()) ||
      cents == 0) {
    return std::nullopt;
  }
  return qint64(cents);
}

std::optional<qint64> parseMoneyField(const QString &text) {
  QString digits;
  for (QChar ch : text) {
    if (ch >= u'0' && ch <= u'9') {
      digits += ch;
    }
  }
  if (digits.isEmpty()) {
    return std::nullopt;
  }
  quint64 value = 0;
  if (!accumulate(digits, value) || value > quint64(std::numeric_limits<qint64>::max())) {
    return std::nullopt;
  }
  return qint64(value);
}

QString formatMoneyInput(qint64 pesos) {
  return (pesos < 0 ? QStringLiteral("-") : QString()) +
         groupThousands(QString::number(magnitude(pesos)));
}
