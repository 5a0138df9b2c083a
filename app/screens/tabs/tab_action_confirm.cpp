/*
 * Shows a two-button question and reduces its result to yes or no: the cancel button carries
 * false, the confirm button true, and the coroutine waits for either.
 */
#include "screens/tabs/tab_action_confirm.h"

#include "widgets/dialog_shell.h"

#include <functional>

QCoro::Task<bool> confirmTabAction(QWidget *anchor, QString title, QString message,
                                   QString confirmLabel, MaterialButton::Kind kind) {
  const std::function<void(DialogShell &)> build = [title, message, confirmLabel,
                                                    kind](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("tabActionDialog"));
    dialog.setTitle(title);
    dialog.addMessage(message);
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, false,
                     QStringLiteral("cancelButton"));
    dialog.addButton(confirmLabel, kind, true, QStringLiteral("confirmButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  // A dialog that ends without a value counts as a refusal, just like the cancel button, so an
  // action never follows from it.
  co_return result.isValid() && result.toBool();
}
