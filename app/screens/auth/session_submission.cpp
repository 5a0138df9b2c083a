#include "screens/auth/session_submission.h"

#include "core/errors/app_error_screen.h"
#include "core/state/state.h"
#include "providers/auth_controller.h"

QCoro::Task<std::optional<QString>>
submitToSession(ProviderContainer &container,
                std::function<QCoro::Task<>(AuthController &)> action) {
  // The container outlives any page, so it may be read after the page that asked is gone.
  try {
    AuthController &auth = container.notifier(authControllerProvider);
    // Named, not awaited as a temporary: g++ 12 mishandles temporaries inside co_await.
    QCoro::Task<> running = action(auth);
    co_await running;
  } catch (...) {
    co_return describeException(std::current_exception());
  }
  const AsyncValue<AuthState> session = container.read(authControllerProvider);
  if (session.hasError()) {
    co_return session.errorText();
  }
  co_return std::nullopt;
}
