/*
 * Builds a dialog with a message and two buttons, then suspends the caller until the overlay
 * closes and its result can be read as yes or no.
 */
#include "screens/pricing/pricing_question.h"

#include "widgets/dialog_shell.h"

QCoro::Task<bool> askPricingQuestion(QWidget *parent, const QString &title, const QString &message,
                                     const QString &confirmLabel) {
  auto *shell = new DialogShell(parent);
  shell->setObjectName(QStringLiteral("pricingQuestionDialog"));
  shell->setTitle(title);
  shell->addMessage(message);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, false,
                   QStringLiteral("cancelButton"));
  shell->addButton(confirmLabel, MaterialButton::Kind::filled, true,
                   QStringLiteral("confirmButton"));
  const QVariant result = co_await awaitOverlay(shell);
  // An invalid QVariant means that no answer was given, and it counts as no.
  co_return result.isValid() && result.toBool();
}
