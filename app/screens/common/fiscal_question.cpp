/*
 * Builds a dialog from the texts of a question, waits for it to close and turns its answer into a
 * yes or no.
 */
#include "screens/common/fiscal_question.h"

#include "widgets/dialog_shell.h"

QCoro::Task<bool> askFiscalQuestion(QWidget *anchor, FiscalQuestion question) {
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(question.objectName);
  shell->setTitle(question.title);
  shell->addMessage(question.message);
  shell->addButton(question.declineLabel, MaterialButton::Kind::text, false,
                   QStringLiteral("cancelButton"));
  shell->addButton(question.confirmLabel, MaterialButton::Kind::filled, true,
                   QStringLiteral("confirmButton"));
  QCoro::Task<QVariant> asking = awaitOverlay(shell);
  const QVariant answer = co_await std::move(asking);
  // An invalid answer, one that carries no value, counts as no.
  co_return answer.isValid() && answer.toBool();
}
