/*
 * Formats the times, dates and initials that the day view shares, converting each time to local
 * time first.
 */
#include "screens/today/today_text.h"

#include <QLocale>

namespace today {

QString hhmm(const QDateTime &time) {
  return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString capitalize(const QString &text) {
  // Empty text is returned as it is, so there is no first character to look for.
  if (text.isEmpty())
    return text;
  return text.left(1).toUpper() + text.mid(1);
}

QString initialOf(const QString &name) {
  return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QString dateLine(const QDateTime &time) {
  const QLocale spanish(QLocale::Spanish);
  // The quotes keep "de" literal, as its d would otherwise be read as the day number. Qt's Spanish
  // day names are in lower case, hence capitalize().
  return capitalize(spanish.toString(time.toLocalTime(), QStringLiteral("dddd d 'de' MMMM")));
}

} // namespace today
