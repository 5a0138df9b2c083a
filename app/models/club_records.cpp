/*
 * Maps a club's JSON to ClubOut through one table. Most rows bind a key straight to a member; the
 * brand colours go through a function that turns either accepted form into one list of texts.
 */
#include "models/club_records.h"

#include <QJsonArray>

namespace {

// The service has sent the colours both as a list and as one comma-separated text; anything
// else is taken as no colours rather than failing the club, which every screen needs.
QStringList brandColorsOf(const JsonReader &reader, const char *key) {
  const QJsonValue value = reader.value(key);
  QStringList colors;
  if (value.isArray()) {
    for (const QJsonValue item : value.toArray()) {
      // Other types and empty texts are skipped one by one, so ["#112233", 5, ""] gives one
      // colour. Items are kept untrimmed, unlike the parts of a text.
      if (item.isString() && !item.toString().isEmpty()) {
        colors.append(item.toString());
      }
    }
  } else if (value.isString()) {
    // Trimming comes before the empty test, so "#112233, #445566, " gives two colours and the
    // blank last part is dropped.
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

// The struct starts the cancellation limit at 24 hours and the club as verified and visible, which
// matters for the rows by default.
const RecordFields<ClubOut> &ClubOut::fields() {
  using R = ClubOut;
  static const RecordFields<R> table(
      "ClubOut",
      {
          field::required("id", &R::id),
          field::required("name", &R::name),
          field::required("city", &R::city),
          field::required("timezone", &R::timezone),
          field::optional("instagram", &R::instagram),
          field::optional("facebook", &R::facebook),
          field::optional("whatsapp", &R::whatsapp),
          field::optional("logo_url", &R::logoUrl),
          field::optional("icon_url", &R::iconUrl),
          field::custom("brand_colors", &R::brandColors, FieldKind::textList, brandColorsOf),
          field::byDefault("onboarding_completed", &R::onboardingCompleted),
          field::byDefault("verification_status", &R::verificationStatus),
          field::byDefault("is_visible", &R::isVisible),
          field::byDefault("class_cancellation_hours", &R::classCancellationHours),
          field::required("created_at", &R::createdAt, TimeZoneRule::Local),
      });
  return table;
}
