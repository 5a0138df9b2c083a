#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times written with ICU-style patterns ("EEE d MMM", "EEEE d 'de' MMMM",
// "dd/MM HH:mm", "d MMM yyyy") in Spanish. Instants are shown in local time.
//
// Supported letters: d, E (EEE short day name, EEEE full, EEEEE narrow), M and L (1-2 number,
// 3 short name, 4 full name), y (yy two digits, otherwise the full year), H, h, k, K, m, s,
// S (fraction of a second), a (a. m./p. m.); 'quoted' text and '' for a quote. Other letters
// are kept as they are.
QString formatDate(const QDateTime &when, const QString &pattern,
                   const QString &locale = QStringLiteral("es_AR"));
QString formatDate(const QDate &day, const QString &pattern,
                   const QString &locale = QStringLiteral("es_AR"));
QString formatTime(const QTime &time, const QString &pattern = QStringLiteral("HH:mm"),
                   const QString &locale = QStringLiteral("es_AR"));

// A whole number with "." between thousands ("1.234"), as the es_AR locale writes it.
QString formatInteger(qint64 value);

// A number with a fixed count of decimals, "," before them ("12,50").
QString formatDecimal(double value, int decimals);

// The first letter in upper case ("lunes 2" -> "Lunes 2"), for texts that start a line.
QString capitalizeFirst(const QString &text);
