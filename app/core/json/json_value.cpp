/*
 * Turns times and days into JSON through the ISO text helpers, checking validity first.
 */
#include "core/json/json_value.h"

QJsonValue toJsonValue(const QDateTime &time) {
  return time.isValid() ? QJsonValue(toUtcIsoString(time)) : QJsonValue(QJsonValue::Null);
}

QJsonValue toJsonValue(QDate day) {
  return day.isValid() ? QJsonValue(toIsoDateString(day)) : QJsonValue(QJsonValue::Null);
}
