/*
 * Shows a question in a dialog and suspends the calling coroutine until it is answered.
 */
#include "screens/shop/shop_confirm.h"

#include "widgets/dialog_shell.h"

QCoro::Task<bool> confirmShop(QWidget *anchor, QString message) {
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(QStringLiteral("shopConfirmDialog"));
  shell->addMessage(message);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, false,
                   QStringLiteral("cancelButton"));
  shell->addButton(QStringLiteral("Aceptar"), MaterialButton::Kind::filled, true,
                   QStringLiteral("acceptButton"));
  QCoro::Task<QVariant> asking = awaitOverlay(shell);
  const QVariant answer = co_await std::move(asking);
  // An invalid variant means no button gave an answer, and it counts as a no.
  co_return answer.isValid() && answer.toBool();
}
