#include "screens/common/sign_out.h"

#include "providers/auth_controller.h"
#include "providers/selected_club_provider.h"

#include <QDebug>

#include <exception>

QCoro::Task<> signOutOf(WeakContainer container) {
  QCoro::Task<> loggingOut = container.call(authControllerProvider, &AuthController::logout);
  co_await std::move(loggingOut);
  try {
    QCoro::Task<> clearing = container.call(selectedClubIdProvider, &SelectedClubNotifier::clear);
    co_await std::move(clearing);
  } catch (const std::exception &failure) {
    // The session is already empty: sign-out goes on to the sign-in page regardless.
    qWarning().noquote() << "[SignOut] no se pudo borrar el club elegido:" << failure.what();
  }
}
