#include "models/auth_records.h"

#include "core/json/json_reader.h"

Token Token::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "Token");
  r.checkOptionalString("token_type");
  return {
      .accessToken = r.requiredString("access_token"),
      .refreshToken = r.optionalString("refresh_token"),
      .clubId = r.optionalString("club_id"),
  };
}

UserOut UserOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "UserOut");
  r.checkOptionalString("phone");
  r.checkOptionalString("full_name");
  return {
      .id = r.requiredString("id"),
      .email = r.optionalString("email"),
      .emailVerified = r.boolean("email_verified", false),
      .createdAt = r.requiredTime("created_at", TimeZoneRule::Local),
  };
}

ClubMemberOut ClubMemberOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubMemberOut");
  return {
      .userId = r.requiredString("user_id"),
      .clubId = r.requiredString("club_id"),
      .role = r.requiredString("role"),
      .createdAt = r.requiredTime("created_at", TimeZoneRule::Local),
  };
}
