/*
 * Converts times of day between text, QTime and minutes after midnight.
 */
#include "screens/common/court_time.h"

#include <QStringList>

std::optional<QTime> parseCourtTime(const QString &text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 2 && parts.size() != 3) {
    return std::nullopt;
  }
  int values[3] = {0, 0, 0};
  for (qsizetype index = 0; index < parts.size(); ++index) {
    bool whole = false;
    values[index] = parts[index].trimmed().toInt(&whole);
    if (!whole) {
      return std::nullopt;
    }
  }
  // QTime checks the ranges here: "9:05" gives 09:05, while "24:00" is invalid and gives nothing.
  const QTime time(values[0], values[1]);
  if (!time.isValid()) {
    return std::nullopt;
  }
  return time;
}

QString courtTimeText(const QTime &time) {
  return time.toString(QStringLiteral("HH:mm"));
}

int endMinuteOfDay(const QTime &time) {
  const int minutes = time.hour() * 60 + time.minute();
  // A band from 22:00 to 00:00 thus runs from 1320 to 1440.
  return minutes == 0 ? 24 * 60 : minutes;
}
