/*
 * Binds the JSON keys of three account records to their members, in tables that `fromJson` reads
 * through `fields()`. Each table is a function-local static: it is built on the first call, and
 * the returned reference stays valid for later ones.
 */
#include "models/auth_records.h"

const RecordFields<Token> &Token::fields() {
  using R = Token;
  // "token_type" is named without a member, so its value is not kept in the record.
  static const RecordFields<R> table("Token",
                                     {
                                         field::checkOptional<QString>("token_type"),
                                         field::required("access_token", &R::accessToken),
                                         field::optional("refresh_token", &R::refreshToken),
                                         field::optional("club_id", &R::clubId),
                                     });
  return table;
}

const RecordFields<UserOut> &UserOut::fields() {
  using R = UserOut;
  // "phone" and "full_name" have no member to land in either; code that needs them must add one
  // here and in the struct.
  static const RecordFields<R> table(
      "UserOut", {
                     field::checkOptional<QString>("phone"),
                     field::checkOptional<QString>("full_name"),
                     field::required("id", &R::id),
                     field::optional("email", &R::email),
                     field::byDefault("email_verified", &R::emailVerified),
                     field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                 });
  return table;
}

const RecordFields<ClubMemberOut> &ClubMemberOut::fields() {
  using R = ClubMemberOut;
  // All four keys are declared required, unlike the tables above, which mix in optional ones.
  static const RecordFields<R> table(
      "ClubMemberOut", {
                           field::required("user_id", &R::userId),
                           field::required("club_id", &R::clubId),
                           field::required("role", &R::role),
                           field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                       });
  return table;
}
