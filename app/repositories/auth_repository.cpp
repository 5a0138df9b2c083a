#include "repositories/auth_repository.h"

#include "repositories/service_call.h"

AuthRepository::AuthRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QCoro::Task<Token> AuthRepository::refresh(const QString &refreshToken) const {
  return ServiceCall::post(client_, QStringLiteral("/auth/refresh"))
      .body(JsonBody().always("refresh_token", refreshToken))
      .record<Token>();
}

QCoro::Task<Token> AuthRepository::clubLogin(const ClubLoginInput &login) const {
  return ServiceCall::post(client_, QStringLiteral("/auth/club-login"))
      .body(JsonBody().always("club_name", login.clubName).always("password", login.password))
      .record<Token>();
}

QCoro::Task<Token> AuthRepository::registerClub(const RegisterClubInput &club) const {
  return ServiceCall::post(client_, QStringLiteral("/clubs/register"))
      .body(JsonBody()
                .always("owner_email", club.ownerEmail)
                .always("password", club.password)
                .always("club_name", club.clubName)
                .always("city", club.city))
      .record<Token>();
}

QCoro::Task<UserOut> AuthRepository::me(const QString &accessToken) const {
  return ServiceCall::get(client_, QStringLiteral("/auth/me"))
      .bearer(accessToken)
      .record<UserOut>();
}

QCoro::Task<QList<ClubMemberOut>> AuthRepository::myClubRoles(const QString &accessToken) const {
  return ServiceCall::get(client_, QStringLiteral("/auth/me/club-roles"))
      .bearer(accessToken)
      .list<ClubMemberOut>();
}

QCoro::Task<> AuthRepository::resendVerification(const QString &accessToken) const {
  return ServiceCall::post(client_, QStringLiteral("/auth/resend-verification"))
      .bearer(accessToken)
      .nothing();
}
