#include "screens/auth/session_submission.h"

#include "core/state/weak_container.h"
#include "providers/auth_controller.h"

namespace {

// The session's error once the submission ended, or nothing when it holds the club.
QCoro::Task<std::optional<QString>> sessionOutcome(WeakContainer container,
                                                   QCoro::Task<> submission) {
  co_await std::move(submission);
  const AsyncValue<AuthState> session = container.read(authControllerProvider);
  if (session.hasError()) {
    co_return session.errorText();
  }
  co_return std::nullopt;
}

} // namespace

SessionSubmission::SessionSubmission(std::function<void()> changed) : changed_(std::move(changed)) {
}

void SessionSubmission::start(QObject *owner, ProviderContainer &container, Submit submit) {
  if (isBusy()) {
    return;
  }
  error_.reset();
  const WeakContainer session(container);
  runAction(
      owner, running_,
      [session, submit = std::move(submit)] { return sessionOutcome(session, submit(session)); },
      [this](const std::optional<QString> &failure) {
        if (failure) {
          fail(*failure);
          return;
        }
        succeeded_ = true;
        changed_();
      },
      [this](const ActionFailure &failure) { fail(failure.message); });
  changed_();
}

void SessionSubmission::fail(const QString &text) {
  error_ = text;
  changed_();
}
