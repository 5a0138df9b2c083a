#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// How a date-time text without "Z" or an offset is taken: the service writes some of its
// times in UTC and others as the club's wall-clock time, and does not say which in the text.
enum class TimeZoneRule { Local, Utc };

// Reads ISO-8601 as the service writes it: "2025-03-01", "2025-03-01T12:00",
// "2025-03-01 12:00:05.123456", with "Z" or an offset ("+03", "+0300", "+03:00") or neither.
// A text with a zone is that instant (kept in its own offset); one without is read by `rule`.
// A fraction of any length is cut to milliseconds. Anything else gives no value.
std::optional<QDateTime> parseIsoDateTime(QStringView text, TimeZoneRule rule);

// Reads a day "yyyy-MM-dd"; anything else, or a day that does not exist, gives no value.
std::optional<QDate> parseIsoDate(QStringView text);

// The form in which times are sent: "yyyy-MM-ddTHH:mm:ss.zzzZ" in UTC.
QString toUtcIsoString(const QDateTime &time);

// The same form as the local wall-clock time, without a zone, for the few values the service
// takes as the club's own time.
QString toLocalIsoString(const QDateTime &time);

// "yyyy-MM-dd".
QString toIsoDateString(QDate day);
