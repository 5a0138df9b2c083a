/*
 * Asks for confirmation before groups are built or rebuilt and hands the answer back from a
 * coroutine. The flag changes only the wording; the building itself is left to the caller, who
 * should act only on true.
 */
#include "screens/tournaments/detail/group_build_question.h"

#include "widgets/dialog_shell.h"

#include <functional>

QCoro::Task<bool> askToBuildGroups(QWidget *anchor, bool regroup) {
  // The function is a local of the coroutine, so it lives on in the coroutine frame while the
  // dialog is awaited.
  const std::function<void(DialogShell &)> build = [regroup](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("buildGroupsDialog"));
    if (regroup) {
      dialog.setTitle(QStringLiteral("¿Rearmar los grupos?"));
      dialog.addMessage(QStringLiteral(
          "Se borran los partidos de la fase de grupos y se vuelve a repartir a las parejas "
          "inscriptas. Los turnos de la agenda quedan y se vuelven a vincular solos."));
    } else {
      dialog.setTitle(QStringLiteral("¿Armar los grupos?"));
      dialog.addMessage(QStringLiteral(
          "Se reparten las parejas inscriptas y se generan los partidos de la fase de grupos. Si "
          "después entra una pareja más, podés rearmar los grupos mientras no haya resultados "
          "cargados."));
    }
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, false,
                     QStringLiteral("cancelButton"));
    dialog.addButton(regroup ? QStringLiteral("Rearmar") : QStringLiteral("Armar grupos"),
                     MaterialButton::Kind::filled, true, QStringLiteral("confirmButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  // An invalid QVariant means no answer was given and counts as false, so closing the dialog does
  // not confirm.
  co_return result.isValid() && result.toBool();
}
