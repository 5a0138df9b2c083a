#pragma once

#include <QString>
#include <QTime>

#include <optional>

// A court's time of day as the service stores it: "HH:mm", also "H:m", and "HH:mm:ss" with the
// seconds dropped. Anything else gives nothing.
std::optional<QTime> parseCourtTime(const QString &text);
// How a time of day is sent and shown: two-digit hour ":" two-digit minute.
QString courtTimeText(const QTime &time);
// Minutes after midnight of a time that ends something (a court's day, a price band): "00:00"
// is the midnight that closes the day, 1440, never the one that opens it.
int endMinuteOfDay(const QTime &time);
