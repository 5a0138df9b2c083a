#pragma once

#include "core/http/http_client.h"
#include "models/auth_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The service's sign-in calls. Runs on the client without a session, so none of its calls is
// ever taken up by the token refresh; the calls that need a token are given it and set the
// header themselves. Values go out as given: trimming is the caller's business.
class AuthRepository {
public:
  explicit AuthRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<Token> refresh(QString refreshToken);
  QCoro::Task<Token> clubLogin(QString clubName, QString password);
  QCoro::Task<Token> registerClub(QString clubName, QString city, QString ownerEmail,
                                  QString password);
  QCoro::Task<UserOut> me(QString accessToken);
  QCoro::Task<QList<ClubMemberOut>> myClubRoles(QString accessToken);
  QCoro::Task<> resendVerification(QString accessToken);

  const std::shared_ptr<HttpClient> &client() const { return client_; }

private:
  std::shared_ptr<HttpClient> client_;
};
