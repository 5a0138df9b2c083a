#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

class QWidget;

// A calendar in Spanish (week from Monday) over the window; the chosen day, or nothing when
// cancelled or dismissed. Double-clicking a day chooses it at once.
QCoro::Task<std::optional<QDate>>
pickDate(QWidget *anchor, const QDate &initial, const QDate &minimum = QDate(),
         const QDate &maximum = QDate(), const QString &title = QStringLiteral("Elegí una fecha"));

// A 24-hour time of day ("HH:mm"); nothing when cancelled or dismissed.
QCoro::Task<std::optional<QTime>>
pickTime(QWidget *anchor, const QTime &initial,
         const QString &title = QStringLiteral("Elegí un horario"));

// A day, then a time of day on it (to the minute); nothing when either is cancelled, or when the
// anchor went away while the day was being chosen.
QCoro::Task<std::optional<QDateTime>> pickDateTime(QWidget *anchor, const QDateTime &initial,
                                                   const QDate &minimum = QDate(),
                                                   const QDate &maximum = QDate());
