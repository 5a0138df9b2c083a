/*
 * Converts between ISO-8601 text and Qt's dates and times. Reading runs a Scanner over the text
 * from left to right: readDate, then readTime, then readZone, each picking up where the one before
 * stopped. A malformed part gives no value rather than an exception, and text left over at the end
 * makes the whole reading fail. Writing first converts the time to the wanted zone and then prints
 * its fields at fixed widths.
 */
#include "core/json/iso_time.h"

#include <QTime>

namespace {

// A cursor over the text; every reader consumes only on success.
class Scanner {
public:
  explicit Scanner(QStringView text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

  bool take(QChar c) {
    if (peek() != c) {
      return false;
    }
    ++pos_;
    return true;
  }

  // Exactly `count` ASCII digits.
  std::optional<int> digits(int count) {
    // The length is checked before any indexing, and pos_ moves only once every character has
    // proved to be a digit.
    if (text_.size() - pos_ < count) {
      return std::nullopt;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const QChar c = text_[pos_ + i];
      // Compared with the ASCII range because QChar::isDigit() also accepts the digits of other
      // scripts.
      if (c < u'0' || c > u'9') {
        return std::nullopt;
      }
      value = value * 10 + (c.unicode() - u'0');
    }
    pos_ += count;
    return value;
  }

  // One or more digits, of which only the first three count (milliseconds).
  std::optional<int> fractionMillis() {
    int value = 0;
    int count = 0;
    while (!atEnd() && peek() >= u'0' && peek() <= u'9') {
      // Later digits are consumed but not counted, so ".123456" gives 123 and the zone after it
      // can still be read.
      if (count < 3) {
        value = value * 10 + (peek().unicode() - u'0');
      }
      ++count;
      ++pos_;
    }
    if (count == 0) {
      return std::nullopt;
    }
    // A short fraction is scaled up to milliseconds: ".5" gives 5, then 50, then 500.
    for (int i = count; i < 3; ++i) {
      value *= 10;
    }
    return value;
  }

private:
  QStringView text_;
  qsizetype pos_ = 0;
};

std::optional<QDate> readDate(Scanner &s) {
  const auto year = s.digits(4);
  if (!year || !s.take(u'-')) {
    return std::nullopt;
  }
  const auto month = s.digits(2);
  if (!month || !s.take(u'-')) {
    return std::nullopt;
  }
  const auto day = s.digits(2);
  if (!day) {
    return std::nullopt;
  }
  const QDate date(*year, *month, *day);
  // Catches days the calendar does not have, such as 2025-02-30, which pass the digit checks.
  if (!date.isValid()) {
    return std::nullopt;
  }
  return date;
}

std::optional<QTime> readTime(Scanner &s) {
  const auto hour = s.digits(2);
  if (!hour || !s.take(u':')) {
    return std::nullopt;
  }
  const auto minute = s.digits(2);
  if (!minute) {
    return std::nullopt;
  }
  int second = 0;
  int millis = 0;
  // Seconds are optional, and a fraction is looked for only after them: "12:00" is read as
  // 12:00:00.000.
  if (s.take(u':')) {
    const auto sec = s.digits(2);
    if (!sec) {
      return std::nullopt;
    }
    second = *sec;
    if (s.take(u'.')) {
      const auto fraction = s.fractionMillis();
      if (!fraction) {
        return std::nullopt;
      }
      millis = *fraction;
    }
  }
  // The digits alone would let 24:00 or a second of 60 through; QTime refuses both.
  if (!QTime::isValid(*hour, *minute, second, millis)) {
    return std::nullopt;
  }
  return QTime(*hour, *minute, second, millis);
}

// "Z" gives 0; "+HH", "+HHMM", "+HH:MM" (or "-") give seconds east of UTC; no zone gives none.
struct Zone {
  bool present = false;
  int offsetSeconds = 0;
};

// An empty result means a malformed zone, while a Zone with present false means the text ended
// without one. Callers must keep the two apart.
std::optional<Zone> readZone(Scanner &s) {
  if (s.atEnd()) {
    return Zone{};
  }
  if (s.take(u'Z')) {
    return Zone{true, 0};
  }
  int sign = 0;
  if (s.take(u'+')) {
    sign = 1;
  } else if (s.take(u'-')) {
    sign = -1;
  } else {
    return std::nullopt;
  }
  const auto hours = s.digits(2);
  if (!hours || *hours > 23) {
    return std::nullopt;
  }
  int minutes = 0;
  if (!s.atEnd()) {
    // The colon may be absent, so the result of take() is ignored; two digits must follow either
    // way.
    s.take(u':');
    const auto mm = s.digits(2);
    if (!mm || *mm > 59) {
      return std::nullopt;
    }
    minutes = *mm;
  }
  // "+0530" gives 5 * 3600 + 30 * 60 = 19800, and "-03:00" gives -10800.
  return Zone{true, sign * (*hours * 3600 + minutes * 60)};
}

QString pad(int value, int width) {
  return QString::number(value).rightJustified(width, u'0');
}

// Prints the fields in the zone the time already has, so the caller converts it first.
QString wallClockText(const QDateTime &time) {
  const QDate d = time.date();
  const QTime t = time.time();
  return pad(d.year(), 4) + u'-' + pad(d.month(), 2) + u'-' + pad(d.day(), 2) + u'T' +
         pad(t.hour(), 2) + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2) + u'.' +
         pad(t.msec(), 3);
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(QStringView text, TimeZoneRule rule) {
  Scanner s(text);
  const auto date = readDate(s);
  if (!date) {
    return std::nullopt;
  }
  // A date alone keeps these defaults: midnight, with no zone, so `rule` decides which midnight it
  // is.
  QTime time(0, 0);
  std::optional<Zone> zone = Zone{};
  // A zone belongs to a time of day: "2025-03-01Z" is not a date-time.
  if (!s.atEnd()) {
    if (!(s.take(u'T') || s.take(u' '))) {
      return std::nullopt;
    }
    const auto read = readTime(s);
    if (!read) {
      return std::nullopt;
    }
    time = *read;
    zone = readZone(s);
  }
  if (!zone || !s.atEnd()) {
    return std::nullopt;
  }
  QDateTime result;
  if (zone->present) {
    // "+00:00" becomes plain UTC here, just as "Z" does.
    result = zone->offsetSeconds == 0
                 ? QDateTime(*date, time, Qt::UTC)
                 : QDateTime(*date, time, Qt::OffsetFromUTC, zone->offsetSeconds);
  } else {
    result = QDateTime(*date, time, rule == TimeZoneRule::Utc ? Qt::UTC : Qt::LocalTime);
  }
  if (!result.isValid()) {
    return std::nullopt;
  }
  return result;
}

std::optional<QDate> parseIsoDate(QStringView text) {
  Scanner s(text);
  const auto date = readDate(s);
  if (!date || !s.atEnd()) {
    return std::nullopt;
  }
  return date;
}

QString toUtcIsoString(const QDateTime &time) {
  return wallClockText(time.toUTC()) + u'Z';
}

QString toLocalIsoString(const QDateTime &time) {
  return wallClockText(time.toLocalTime());
}

QString toIsoDateString(QDate day) {
  return pad(day.year(), 4) + u'-' + pad(day.month(), 2) + u'-' + pad(day.day(), 2);
}
