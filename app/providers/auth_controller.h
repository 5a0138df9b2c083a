#pragma once

#include "core/http/request_failure.h"
#include "core/state/state.h"
#include "models/auth_records.h"
#include "providers/auth_state.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

class AuthRepository;
class SecureStore;

// The error state of a failed sign-in or registration: the text the form shows, and the
// failure behind it.
class SignInFailure : public std::runtime_error {
public:
  explicit SignInFailure(const QString &message, std::exception_ptr cause = nullptr)
      : std::runtime_error(message.toStdString()), message_(message), cause_(std::move(cause)) {}
  QString message() const { return message_; }
  std::exception_ptr cause() const { return cause_; }

private:
  QString message_;
  std::exception_ptr cause_;
};

// The session: restored from the secure store at start, set by sign-in and club registration,
// renewed or ended by the token refresh, emptied by sign-out. The signed-in client and the
// redirect rules follow its state. Logs with "[Auth]", never a token (only its length).
class AuthController : public AsyncNotifier<AuthState> {
public:
  QCoro::Task<> loginWithClubCredentials(QString clubName, QString password);
  QCoro::Task<> registerClub(QString clubName, QString city, QString ownerEmail, QString password);
  // Empties the session at once, then deletes the tokens and the stored club id, ignoring
  // failures of the store. The selected club in memory is the caller's to clear.
  QCoro::Task<> logout();
  // The session could not be renewed: both tokens deleted, then the empty state.
  QCoro::Task<> onAuthLost();
  // Signed in: the same account and roles with the new token. Signed out: nothing.
  QCoro::Task<> onTokenRefreshed(QString accessToken);
  // Failures reach the caller.
  QCoro::Task<> refreshRoles();
  QCoro::Task<> resendVerificationEmail();

protected:
  QCoro::Task<AuthState> build() override;

private:
  using SignInCall = std::function<QCoro::Task<Token>(AuthRepository &)>;

  QCoro::Task<> signIn(SignInCall call);
  QCoro::Task<> selectSignedInClub(QString clubId);
  static QCoro::Task<> tellAnalytics(QString userId);
  // Raised when the address the session would go to is only a fallback.
  struct UnknownServiceAddress {};

  QCoro::Task<AuthState> restore();
  QCoro::Task<AuthState> restoreSaved();
  QCoro::Task<std::shared_ptr<AuthRepository>> sessionRepository();
  QCoro::Task<std::shared_ptr<AuthRepository>> addressedRepository();
  static QCoro::Task<> persistTokens(SecureStore &store, const Token &token);
  static QString friendlyBackendError(const RequestFailure &failure);
};

extern const AsyncNotifierProvider<AuthController> authControllerProvider;
