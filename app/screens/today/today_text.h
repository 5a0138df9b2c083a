#pragma once

#include <QDateTime>
#include <QString>

// Texts every section of the day view writes the same way.
namespace today {
// The time in local time, "HH:mm".
QString hhmm(const QDateTime &time);
// The first character in upper case, the rest as it was.
QString capitalize(const QString &text);
// A person's initial for a badge: the first character in upper case, "?" for no name.
QString initialOf(const QString &name);
// "Martes 10 de marzo": the greeting's date line.
QString dateLine(const QDateTime &time);
} // namespace today
