#include "models/club_records.h"

#include "core/json/json_reader.h"

#include <QJsonArray>

namespace {

// The service has sent the colours both as a list and as one comma-separated text; anything
// else is taken as no colours rather than failing the club, which every screen needs.
QStringList brandColorsOf(const QJsonValue &value) {
  QStringList colors;
  if (value.isArray()) {
    for (const QJsonValue item : value.toArray()) {
      if (item.isString() && !item.toString().isEmpty()) {
        colors.append(item.toString());
      }
    }
  } else if (value.isString()) {
    for (const QString &part : value.toString().split(u',')) {
      const QString color = part.trimmed();
      if (!color.isEmpty()) {
        colors.append(color);
      }
    }
  }
  return colors;
}

} // namespace

ClubOut ClubOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubOut");
  const ClubOut d;
  return {
      .id = r.requiredString("id"),
      .name = r.requiredString("name"),
      .city = r.requiredString("city"),
      .timezone = r.requiredString("timezone"),
      .instagram = r.optionalString("instagram"),
      .facebook = r.optionalString("facebook"),
      .whatsapp = r.optionalString("whatsapp"),
      .logoUrl = r.optionalString("logo_url"),
      .iconUrl = r.optionalString("icon_url"),
      .brandColors = brandColorsOf(r.value("brand_colors")),
      .onboardingCompleted = r.boolean("onboarding_completed", d.onboardingCompleted),
      .verificationStatus = r.string("verification_status", d.verificationStatus),
      .isVisible = r.boolean("is_visible", d.isVisible),
      .classCancellationHours = r.integer("class_cancellation_hours", d.classCancellationHours),
      .createdAt = r.requiredTime("created_at", TimeZoneRule::Local),
  };
}
