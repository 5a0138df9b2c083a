#pragma once

#include "models/class_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The words the class students list and a student's detail show.

// "Reservada", "Asistió", "No vino", "Cancelada"; any other status as its own text.
QString classBookingStatusLabel(const QString &status);
// The list's avatar letter: the name's first letter once trimmed, upper-cased; "?" without one.
QString studentListInitial(const std::optional<QString> &name);
// The detail's avatar letter: the name's first character as stored, upper-cased; "?" without.
QString studentHeaderInitial(const std::optional<QString> &name);
// "Sin nombre" when the name is absent.
QString studentName(const std::optional<QString> &name);
// "Próxima: 12 mar", or "Sin próximas clases".
QString studentNextClassText(const std::optional<QDateTime> &nextClassAt);
// The row's chips: "Mensual" with an active plan, "2 próximas" with classes to come, and
// always the classes attended in the last 30 days ("0 en 30d").
QStringList studentChips(const ClassStudentSummaryOut &student);
// A class of the detail: "mié 12/3 18:30"; under it its status and price ("Asistió · $5000").
QString studentBookingTitle(const QDateTime &startsAt);
QString studentBookingSubtitle(const ClassStudentBookingOut &booking);
// A subscription's line: "hasta 12 mar 2026", or empty without an end.
QString subscriptionEndText(const std::optional<QDateTime> &end);
