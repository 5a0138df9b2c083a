#include "auth_routes.h"

#include "body_reader.h"
#include "club_records.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject userJson(const StandinAccount &account) {
  return {{QStringLiteral("id"), account.id},
          {QStringLiteral("email"), account.email},
          {QStringLiteral("email_verified"), account.emailVerified},
          {QStringLiteral("full_name"),
           account.fullName.isEmpty() ? QJsonValue(QJsonValue::Null) : account.fullName},
          {QStringLiteral("phone"), QJsonValue::Null},
          {QStringLiteral("created_at"), isoUtc(account.createdAt)}};
}

QJsonObject roleJson(const StandinClubRole &role) {
  return {{QStringLiteral("user_id"), role.userId},
          {QStringLiteral("club_id"), role.clubId},
          {QStringLiteral("role"), role.role},
          {QStringLiteral("created_at"), isoUtc(role.createdAt)}};
}

StandinResponse clubLogin(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubName = body.requiredFilledText(QStringLiteral("club_name"));
  const QString password = body.requiredText(QStringLiteral("password"));
  const std::optional<QJsonObject> club = clubByName(state.store, clubName);
  std::optional<QString> userId;
  if (club)
    userId = state.auth.checkClubLogin(club->value(QStringLiteral("id")).toString(), password);
  if (!userId)
    return StandinResponse::detail(401, QStringLiteral("Nombre de club o contraseña incorrectos"));
  return StandinResponse::json(
      200, tokenJson(state.auth.issue(*userId, club->value(QStringLiteral("id")).toString())));
}

StandinResponse registerClub(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString email = body.requiredFilledText(QStringLiteral("owner_email"));
  const QString password = body.requiredFilledText(QStringLiteral("password"));
  const QString clubName = body.requiredFilledText(QStringLiteral("club_name"));
  const QString city = body.requiredFilledText(QStringLiteral("city"));
  if (clubNameTaken(state.store, clubName))
    return StandinResponse::detail(409, QStringLiteral("Ya existe un club con ese nombre"));
  if (state.auth.emailTaken(email))
    return StandinResponse::detail(409, QStringLiteral("Ya existe una cuenta con ese email"));
  NewClub club;
  club.name = clubName;
  club.city = city;
  club.password = password;
  club.ownerUserId = state.auth.addAccount(email, false);
  const QString clubId = createClub(state, club).value(QStringLiteral("id")).toString();
  return StandinResponse::json(201, tokenJson(state.auth.issue(club.ownerUserId, clubId)));
}

StandinResponse refresh(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const std::optional<IssuedTokens> tokens =
      state.auth.rotate(body.requiredText(QStringLiteral("refresh_token")));
  if (!tokens)
    return StandinResponse::detail(401, QStringLiteral("La sesión venció, iniciá sesión de nuevo"));
  return StandinResponse::json(200, tokenJson(*tokens));
}

} // namespace

QJsonObject tokenJson(const IssuedTokens &tokens) {
  return {{QStringLiteral("access_token"), tokens.accessToken},
          {QStringLiteral("refresh_token"), tokens.refreshToken},
          {QStringLiteral("token_type"), QStringLiteral("bearer")},
          {QStringLiteral("club_id"),
           tokens.clubId.isEmpty() ? QJsonValue(QJsonValue::Null) : tokens.clubId}};
}

void addAuthRoutes(ServiceRouteTable &routes, StandinState &state) {
  routes.add(QStringLiteral("POST"), QStringLiteral("/auth/club-login"), RouteAccess::Public,
             [&state](RouteContext &context) { return clubLogin(state, context); });
  routes.add(QStringLiteral("POST"), QStringLiteral("/clubs/register"), RouteAccess::Public,
             [&state](RouteContext &context) { return registerClub(state, context); });
  routes.add(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), RouteAccess::Public,
             [&state](RouteContext &context) { return refresh(state, context); });
  routes.add(QStringLiteral("GET"), QStringLiteral("/auth/me"), RouteAccess::SignedIn,
             [&state](RouteContext &context) {
               return StandinResponse::json(200, userJson(*state.auth.account(context.userId)));
             });
  routes.add(QStringLiteral("GET"), QStringLiteral("/auth/me/club-roles"), RouteAccess::SignedIn,
             [&state](RouteContext &context) {
               QJsonArray roles;
               for (const StandinClubRole &role : state.auth.rolesOf(context.userId))
                 roles.append(roleJson(role));
               return StandinResponse::json(200, roles);
             });
  routes.add(QStringLiteral("POST"), QStringLiteral("/auth/resend-verification"),
             RouteAccess::SignedIn, [](RouteContext &) {
               return StandinResponse::detail(
                   200, QStringLiteral("Te enviamos un nuevo link de verificación"));
             });
}
