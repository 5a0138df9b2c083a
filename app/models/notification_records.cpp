/*
 * Reads a club notification from JSON through a single table of fields and offers its free-form
 * data as text by key. Its times use the UTC rule, and the title is checked without being kept.
 */
#include "models/notification_records.h"

const RecordFields<ClubNotificationOut> &ClubNotificationOut::fields() {
  using R = ClubNotificationOut;
  constexpr TimeZoneRule utc = TimeZoneRule::Utc;
  static const RecordFields<R> table("ClubNotificationOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("user_id", &R::userId),
                                         field::required("type", &R::type),
                                         field::byDefault("body", &R::body),
                                         field::byDefault("data", &R::data),
                                         field::required("created_at", &R::createdAt, utc),
                                         field::optional("read_at", &R::readAt, utc),
                                         field::optional("club_id", &R::clubId),
                                         field::checkOptional<QString>("title"),
                                     });
  return table;
}

ClubNotificationOut ClubNotificationOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Returns none for an absent key and for a boolean, null, list or object; an empty text is still
// returned as a value.
std::optional<QString> ClubNotificationOut::dataText(const char *key) const {
  const QJsonValue value = data.value(QLatin1StringView(key));
  if (value.isString()) {
    return value.toString();
  }
  // Ids are texts on the wire, but a number the assistant wrote still names the payment.
  if (value.isDouble()) {
    // Seventeen significant digits are enough to keep any double exact, and 'g' adds no trailing
    // zeros, so 4821 becomes "4821". The default of six digits would turn 1234567 into
    // "1.23457e+06".
    return QString::number(value.toDouble(), 'g', 17);
  }
  return std::nullopt;
}
