#pragma once

#include "core/http/http_client.h"
#include "models/auth_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The club's sign-in, exactly as typed (the password is never trimmed).
struct ClubLoginInput {
  QString clubName{};
  QString password{};
};

// A new club and the account that owns it.
struct RegisterClubInput {
  QString clubName{};
  QString city{};
  QString ownerEmail{};
  QString password{};
};

// The service's sign-in calls. Runs on the client without a session, so none of its calls is
// ever taken up by the token refresh; the calls that need a token are given it and set the
// header themselves. Values go out as given: trimming is the caller's business.
class AuthRepository {
public:
  explicit AuthRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<Token> refresh(const QString &refreshToken) const;
  QCoro::Task<Token> clubLogin(const ClubLoginInput &login) const;
  QCoro::Task<Token> registerClub(const RegisterClubInput &club) const;
  QCoro::Task<UserOut> me(const QString &accessToken) const;
  QCoro::Task<QList<ClubMemberOut>> myClubRoles(const QString &accessToken) const;
  QCoro::Task<> resendVerification(const QString &accessToken) const;

  const std::shared_ptr<HttpClient> &client() const { return client_; }

private:
  std::shared_ptr<HttpClient> client_{};
};
