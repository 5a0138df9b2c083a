/*
 * Edits the list of group time windows, held as JSON objects with id, date, start and end, and
 * derives texts, warnings and suggestions from it. The list functions leave their input untouched
 * and return a new array sorted by date and start. Times are compared as minutes since midnight,
 * which minutesOf() reads from "HH:MM". suggestions() offers fixed periods of the first days and
 * drops those that overlapsExisting() finds taken.
 */
#include "screens/tournaments/group_windows.h"

#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace group_windows {

namespace {

// A missing key or a value that is not text gives an empty string.
QString text(const QJsonObject &window, const char *key) {
  return window.value(QLatin1String(key)).toString();
}

// The locale is fixed, so day names are Spanish whatever the system language.
QString dayText(const QDate &day) {
  return QLocale(QLocale::Spanish, QLocale::Argentina).toString(day, QStringLiteral("ddd d"));
}

// Whole hours of one day. The name holds UTF-8 and must be read with fromUtf8(), or the "ñ"
// breaks.
struct Period {
  const char *name;
  int from;
  int to;
};
constexpr Period periods[] = {{"mañana", 9, 13}, {"tarde", 14, 19}, {"noche", 19, 23}};

} // namespace

// Both numbers are in base 36: 36 and 1 give "w101". Ids made in the same millisecond differ as
// long as their counters do.
QString windowId(qint64 epochMs, int counter) {
  return QStringLiteral("w") + QString::number(epochMs, 36) + QString::number(counter, 36);
}

// "14:30" gives 870. Text without exactly two numeric parts, such as "14" or "14:30:00", gives
// nothing; the size of the numbers is not checked.
std::optional<int> minutesOf(const QString &time) {
  const QStringList parts = time.split(QLatin1Char(':'));
  if (parts.size() != 2) {
    return std::nullopt;
  }
  bool hoursOk = false;
  bool minutesOk = false;
  const int hours = parts.at(0).toInt(&hoursOk);
  const int minutes = parts.at(1).toInt(&minutesOk);
  if (!hoursOk || !minutesOk) {
    return std::nullopt;
  }
  return hours * 60 + minutes;
}

// 9 and 0 give "09:00". The leading zero matters, because sorted() compares times as text.
QString timeText(int hour, int minute) {
  return QStringLiteral("%1:%2")
      .arg(hour, 2, 10, QLatin1Char('0'))
      .arg(minute, 2, 10, QLatin1Char('0'));
}

QJsonArray sorted(const QJsonArray &windows) {
  QList<QJsonObject> list;
  for (const QJsonValue window : windows) {
    list.append(window.toObject());
  }
  // Text order equals time order only for ISO dates and zero-padded times: "09:00" comes before
  // "14:00", but "9:00" would come after it. Windows with equal date and start keep their order.
  std::stable_sort(list.begin(), list.end(), [](const QJsonObject &a, const QJsonObject &b) {
    const QString dateA = text(a, "date");
    const QString dateB = text(b, "date");
    return dateA != dateB ? dateA < dateB : text(a, "start") < text(b, "start");
  });
  QJsonArray result;
  for (const QJsonObject &window : list) {
    result.append(window);
  }
  return result;
}

QJsonArray added(const QJsonArray &windows, const QJsonObject &window) {
  QJsonArray result = windows;
  result.append(window);
  return sorted(result);
}

// Swaps by id and does not add: when no id matches, the same windows come back, sorted.
QJsonArray replaced(const QJsonArray &windows, const QJsonObject &window) {
  QJsonArray result;
  for (const QJsonValue each : windows) {
    const bool same = text(each.toObject(), "id") == text(window, "id");
    result.append(same ? QJsonValue(window) : each);
  }
  return sorted(result);
}

QJsonArray removed(const QJsonArray &windows, const QString &id) {
  QJsonArray result;
  for (const QJsonValue each : windows) {
    if (text(each.toObject(), "id") != id) {
      result.append(each);
    }
  }
  return sorted(result);
}

// Counts the rounds in which everyone meets everyone: size less one when even, the full size when
// odd, as one sits out each round. With matches of 90 minutes, groups of 4 and of 3 both need 3
// rounds, 270 minutes.
int groupPhaseMinutes(int groupSize, int matchDurationMinutes) {
  return (groupSize % 2 == 0 ? groupSize - 1 : groupSize) * matchDurationMinutes;
}

QString hoursText(int minutes) {
  if (minutes % 60 == 0) {
    return QString::number(minutes / 60);
  }
  // One decimal with a comma: 270 minutes give "4,5".
  return QString::number(minutes / 60.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString windowLabel(const QJsonObject &window) {
  const QDate day = QDate::fromString(text(window, "date"), Qt::ISODate);
  return (day.isValid() ? dayText(day) : QStringLiteral("?")) + QStringLiteral(" · ") +
         text(window, "start") + QStringLiteral("–") + text(window, "end");
}

QString shortWindowWarning(const QJsonObject &window, int groupSize, int matchDurationMinutes) {
  const std::optional<int> start = minutesOf(text(window, "start"));
  const std::optional<int> end = minutesOf(text(window, "end"));
  const int needed = groupPhaseMinutes(groupSize, matchDurationMinutes);
  // No warning when a time can't be read. For 270 needed minutes, 14:00 to 19:00 (300) passes and
  // 09:00 to 13:00 (240) warns with "~4,5h".
  if (!start || !end || *end - *start >= needed) {
    return QString();
  }
  return QStringLiteral("Corta para un grupo completo (~") + hoursText(needed) +
         QStringLiteral("h)");
}

bool overlapsExisting(const QJsonArray &windows, const QDate &day, int fromHour, int toHour) {
  const QString date = day.toString(Qt::ISODate);
  for (const QJsonValue each : windows) {
    const QJsonObject window = each.toObject();
    const std::optional<int> start = minutesOf(text(window, "start"));
    const std::optional<int> end = minutesOf(text(window, "end"));
    // Both comparisons are strict, so windows that only touch do not overlap: one from 13:00 to
    // 14:00 leaves the 9–13 period free. Windows with unreadable times are passed over.
    if (text(window, "date") == date && start && end && fromHour * 60 < *end &&
        *start < toHour * 60) {
      return true;
    }
  }
  return false;
}

QList<Suggestion> suggestions(const QJsonArray &windows, const QDate &firstDay,
                              const QDate &lastDay) {
  QList<Suggestion> found;
  if (!firstDay.isValid() || !lastDay.isValid()) {
    return found;
  }
  // At most three days, fewer when lastDay comes sooner, and none when it lies before firstDay;
  // with three periods a day that makes nine suggestions at most.
  for (QDate day = firstDay; day <= lastDay && day < firstDay.addDays(3); day = day.addDays(1)) {
    for (const Period &period : periods) {
      // A window from 18:00 to 20:00 takes out both "tarde" and "noche" of its day and leaves
      // "mañana".
      if (overlapsExisting(windows, day, period.from, period.to)) {
        continue;
      }
      found.append({day,
                    dayText(day) + QStringLiteral(" · ") + QString::fromUtf8(period.name) +
                        QLatin1Char(' ') + QString::number(period.from) + QStringLiteral("–") +
                        QString::number(period.to),
                    timeText(period.from, 0), timeText(period.to, 0)});
    }
  }
  return found;
}

} // namespace group_windows
