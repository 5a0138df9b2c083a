/*
 * Sends the sign-in, registration and account requests and turns their JSON answers into records.
 * Each method is a coroutine that copies the client, builds the path and any body, awaits the
 * answer and reads it. No token is kept here: calls made for an account receive it as an argument
 * and pass it through bearer().
 */
#include "repositories/auth_repository.h"

#include "core/json/json_answer.h"

#include <QJsonObject>

namespace {

// Makes the options for one request only, so the token never becomes part of the shared client. A
// token "abc" gives the header value "Bearer abc".
RequestOptions bearer(const QString &accessToken) {
  RequestOptions options;
  options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken);
  return options;
}

} // namespace

AuthRepository::AuthRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QCoro::Task<Token> AuthRepository::refresh(QString refreshToken) {
  // The copy lives in the coroutine's frame and keeps the client alive while the call is
  // suspended, even if this repository is destroyed meanwhile. The other methods do the same.
  const auto client = client_;
  const QString path = QStringLiteral("/auth/refresh");
  const QJsonObject body{{QStringLiteral("refresh_token"), refreshToken}};
  const HttpResponse answer = co_await client->post(path, body);
  co_return readObject<Token>(answer.data);
}

QCoro::Task<Token> AuthRepository::clubLogin(QString clubName, QString password) {
  const auto client = client_;
  const QString path = QStringLiteral("/auth/club-login");
  const QJsonObject body{{QStringLiteral("club_name"), clubName},
                         {QStringLiteral("password"), password}};
  const HttpResponse answer = co_await client->post(path, body);
  co_return readObject<Token>(answer.data);
}

// All four parameters are strings, so the compiler does not notice two of them swapped at a call.
QCoro::Task<Token> AuthRepository::registerClub(QString clubName, QString city, QString ownerEmail,
                                                QString password) {
  const auto client = client_;
  const QString path = QStringLiteral("/clubs/register");
  const QJsonObject body{{QStringLiteral("owner_email"), ownerEmail},
                         {QStringLiteral("password"), password},
                         {QStringLiteral("club_name"), clubName},
                         {QStringLiteral("city"), city}};
  const HttpResponse answer = co_await client->post(path, body);
  co_return readObject<Token>(answer.data);
}

QCoro::Task<UserOut> AuthRepository::me(QString accessToken) {
  const auto client = client_;
  const QString path = QStringLiteral("/auth/me");
  const HttpResponse answer = co_await client->get(path, bearer(accessToken));
  co_return readObject<UserOut>(answer.data);
}

QCoro::Task<QList<ClubMemberOut>> AuthRepository::myClubRoles(QString accessToken) {
  const auto client = client_;
  const QString path = QStringLiteral("/auth/me/club-roles");
  const HttpResponse answer = co_await client->get(path, bearer(accessToken));
  co_return readList<ClubMemberOut>(answer.data);
}

QCoro::Task<> AuthRepository::resendVerification(QString accessToken) {
  const auto client = client_;
  const QString path = QStringLiteral("/auth/resend-verification");
  // The empty second argument stands in the body's place, as the options come third in a post. The
  // answer is dropped, but an exception still reaches the caller.
  co_await client->post(path, {}, bearer(accessToken));
}
