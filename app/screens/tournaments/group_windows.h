#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The arithmetic of the group phase's time windows, as the settings keep them under
// "group_windows": objects of "id", "date" ("yyyy-MM-dd"), "start" and "end" ("HH:mm").
namespace group_windows {

// "w", the milliseconds and the counter, both in base 36.
QString windowId(qint64 epochMs, int counter);
// Minutes of the day of "HH:mm" (two whole numbers around one ":"), or none.
std::optional<int> minutesOf(const QString &time);
// "19:00".
QString timeText(int hour, int minute);
// By date text, then by start text.
QJsonArray sorted(const QJsonArray &windows);
QJsonArray added(const QJsonArray &windows, const QJsonObject &window);
QJsonArray replaced(const QJsonArray &windows, const QJsonObject &window);
QJsonArray removed(const QJsonArray &windows, const QString &id);
// The minutes a whole group needs with its matchdays one after another.
int groupPhaseMinutes(int groupSize, int matchDurationMinutes);
// "4", or "4,5" with one decimal.
QString hoursText(int minutes);
// "sáb 1 · 19:00–23:00" ("?" for a day that does not read).
QString windowLabel(const QJsonObject &window);
// The warning of a window too short for a whole group, or empty.
QString shortWindowWarning(const QJsonObject &window, int groupSize, int matchDurationMinutes);
bool overlapsExisting(const QJsonArray &windows, const QDate &day, int fromHour, int toHour);

// A ready-made window the person can add with one tap.
struct Suggestion {
  QDate day;
  QString label;
  QString start;
  QString end;
};
// Morning, afternoon and night of the first three days, less those that overlap a window.
QList<Suggestion> suggestions(const QJsonArray &windows, const QDate &firstDay,
                              const QDate &lastDay);

} // namespace group_windows
