/*
 * Runs a form's sign-in or registration and turns what the session ends up holding into the form's
 * busy state and error text. start() hands the call to sessionOutcome(), which awaits it and then
 * reads the session. An error recorded by the session and one thrown by the call both end in
 * fail().
 */
#include "screens/auth/session_submission.h"

#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "providers/auth_controller.h"

namespace {

struct SessionFailure {
  QString text;
  bool mayHaveBeenTaken = false;
};

// Whether the request behind the session's error may have been carried out all the same.
bool causeMayHaveBeenTaken(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const SignInFailure &failure) {
    // The wrapper says nothing about the request, so the error it carries is judged instead.
    return answerMayHaveBeenTaken(failure.cause());
  } catch (...) {
    return answerMayHaveBeenTaken(error);
  }
}

// The session's error once the submission ended, or nothing when it holds the club.
QCoro::Task<std::optional<SessionFailure>> sessionOutcome(WeakContainer container,
                                                          QCoro::Task<> submission) {
  // The call returns no value, so the session is read after it ends; read earlier, it would still
  // show the state from before.
  co_await std::move(submission);
  const AsyncValue<AuthState> session = container.read(authControllerProvider);
  if (session.hasError()) {
    co_return SessionFailure{session.errorText(), causeMayHaveBeenTaken(session.error())};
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
  mayHaveBeenTaken_ = false;
  const WeakContainer session(container);
  runAction(
      owner, running_,
      [session, submit = std::move(submit)] { return sessionOutcome(session, submit(session)); },
      [this](const std::optional<SessionFailure> &failure) {
        if (failure) {
          mayHaveBeenTaken_ = failure->mayHaveBeenTaken;
          fail(failure->text);
          return;
        }
        // Nothing here clears this again, so isBusy() stays true and a further start() returns at
        // once.
        succeeded_ = true;
        changed_();
      },
      [this](const ActionFailure &failure) {
        mayHaveBeenTaken_ = failure.mayHaveBeenTaken;
        fail(failure.message);
      });
  changed_();
}

void SessionSubmission::fail(const QString &text) {
  error_ = text;
  changed_();
}
