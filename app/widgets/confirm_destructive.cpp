/*
 * Asks for a confirmation in a dialog, or answers from a value scripted through the seam. Two
 * function-local statics, shared by the seam and confirmDestructive, hold the next answer and the
 * last request. The request is recorded first, so lastRequest reports it whichever way the answer
 * comes.
 */
#include "widgets/confirm_destructive.h"

#include "widgets/dialog_shell.h"

#include <QPointer>

namespace {

std::optional<bool> &nextAnswer() {
  static std::optional<bool> answer;
  return answer;
}

std::optional<confirm_destructive_seam::Request> &lastAsked() {
  static std::optional<confirm_destructive_seam::Request> request;
  return request;
}

} // namespace

namespace confirm_destructive_seam {
void setNextAnswer(std::optional<bool> answer) {
  nextAnswer() = answer;
}
std::optional<Request> lastRequest() {
  return lastAsked();
}
void reset() {
  nextAnswer().reset();
  lastAsked().reset();
}
} // namespace confirm_destructive_seam

QCoro::Task<bool> confirmDestructive(QWidget *parent, const QString &title, const QString &message,
                                     const QString &confirmLabel) {
  lastAsked() = confirm_destructive_seam::Request{title, message, confirmLabel};
  if (const std::optional<bool> scripted = nextAnswer()) {
    // A scripted answer serves one confirmation; the next call opens the dialog unless another
    // answer is set.
    nextAnswer().reset();
    co_return *scripted;
  }
  auto *shell = new DialogShell(parent);
  shell->setObjectName(QStringLiteral("confirmDestructiveDialog"));
  shell->setTitle(title);
  shell->addMessage(message);
  shell->addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, false,
                   QStringLiteral("backButton"));
  shell->addButton(confirmLabel, MaterialButton::Kind::danger, true,
                   QStringLiteral("confirmButton"));
  // The reference parameters are used only before this suspension, since the caller's strings may
  // be gone when the coroutine resumes.
  const QVariant result = co_await awaitOverlay(shell);
  // Dismissal gives no value; only the confirm button's true counts.
  co_return result.isValid() && result.toBool();
}
