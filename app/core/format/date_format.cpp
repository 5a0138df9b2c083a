/*
 * Turns dates and times into text by walking an ICU-style pattern. The formatDate and formatTime
 * functions answer invalid input with an empty string and otherwise hand render a valid date and
 * time together, so that every supported letter has a value. render copies quoted text and other
 * characters as they stand and passes each run of one repeated ASCII letter to field, where the
 * length of the run sets the width of a number or the form of a name.
 */
#include "core/format/date_format.h"

#include "core/format/money_format.h"

#include <QLocale>

namespace {

// Fills with zeros up to the width but never cuts: 7 at width 2 gives "07", 2024 at width 1 stays
// "2024".
QString padded(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString field(QChar letter, int count, const QDate &day, const QTime &time, const QLocale &locale) {
  const auto nameFormat = [count] {
    return count == 4 ? QLocale::LongFormat
                      : (count >= 5 ? QLocale::NarrowFormat : QLocale::ShortFormat);
  };
  switch (letter.unicode()) {
  case 'd':
    return padded(day.day(), count);
  case 'E':
    return locale.dayName(day.dayOfWeek(), nameFormat());
  case 'M':
    return count <= 2 ? padded(day.month(), count) : locale.monthName(day.month(), nameFormat());
  case 'L':
    return count <= 2 ? padded(day.month(), count)
                      : locale.standaloneMonthName(day.month(), nameFormat());
  case 'y':
    // Only a count of two shortens the year: 2005 % 100 is 5, padded to "05".
    return count == 2 ? padded(day.year() % 100, 2) : padded(day.year(), count);
  case 'H':
    return padded(time.hour(), count);
  case 'k':
    // Midnight is 24 here, so the hours run from 1 to 24, against 0 to 23 for 'H'.
    return padded(time.hour() == 0 ? 24 : time.hour(), count);
  case 'K':
    return padded(time.hour() % 12, count);
  case 'h':
    // Noon and midnight both leave 0 and are written as 12; 'K' keeps that 0.
    return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
  case 'm':
    return padded(time.minute(), count);
  case 's':
    return padded(time.second(), count);
  case 'S':
    // The digits are cut, not rounded: 45 ms is "045", so S gives "0", SS gives "04" and SSSS
    // gives "0450".
    return padded(time.msec(), 3).left(count).leftJustified(count, QLatin1Char('0'));
  case 'a':
    return time.hour() < 12 ? locale.amText() : locale.pmText();
  default:
    return QString(count, letter);
  }
}

QString render(const QDate &day, const QTime &time, const QString &pattern,
               const QString &localeName) {
  const QLocale locale(localeName);
  QString out;
  qsizetype i = 0;
  while (i < pattern.size()) {
    const QChar ch = pattern.at(i);
    if (ch == QLatin1Char('\'')) {
      if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
        out += QLatin1Char('\'');
        i += 2;
        continue;
      }
      ++i;
      // Runs to the closing quote, or to the end of the pattern when there is none. Letters in
      // here never reach field.
      while (i < pattern.size()) {
        if (pattern.at(i) == QLatin1Char('\'')) {
          if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
            out += QLatin1Char('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += pattern.at(i++);
      }
      continue;
    }
    if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')) {
      // Measures the run of the same letter: "dd/MM" gives field 'd' with 2, then 'M' with 2.
      qsizetype end = i;
      while (end < pattern.size() && pattern.at(end) == ch) {
        ++end;
      }
      out += field(ch, int(end - i), day, time, locale);
      i = end;
      continue;
    }
    out += ch;
    ++i;
  }
  return out;
}

} // namespace

QString formatDate(const QDateTime &when, const QString &pattern, const QString &locale) {
  if (!when.isValid()) {
    return QString();
  }
  const QDateTime local = when.toLocalTime();
  return render(local.date(), local.time(), pattern, locale);
}

QString formatDate(const QDate &day, const QString &pattern, const QString &locale) {
  if (!day.isValid()) {
    return QString();
  }
  // Midnight fills in for the missing time, so hour and minute letters print as zeros.
  return render(day, QTime(0, 0), pattern, locale);
}

QString formatTime(const QTime &time, const QString &pattern, const QString &locale) {
  if (!time.isValid()) {
    return QString();
  }
  // An arbitrary valid day, needed only because render takes one; a pattern with date letters
  // would print it.
  return render(QDate(2000, 1, 1), time, pattern, locale);
}

QString formatInteger(qint64 value) {
  return formatWholeNumber(value);
}

QString formatDecimal(double value, int decimals) {
  return QLocale(QStringLiteral("es_AR")).toString(value, 'f', decimals);
}

QString capitalizeFirst(const QString &text) {
  if (text.isEmpty()) {
    return text;
  }
  return text.left(1).toUpper() + text.mid(1);
}
