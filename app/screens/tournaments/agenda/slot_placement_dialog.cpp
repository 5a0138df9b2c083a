/*
 * Shows the modal dialog for setting a match's start and length, and returns the chosen pair or
 * nothing. The caller's values go into a SlotTimeRows, which holds the state while the dialog is
 * open and passes each press on to onChange. After the dialog closes, the coroutine resumes and
 * reads the final values back from that same object.
 */
#include "screens/tournaments/agenda/slot_placement_dialog.h"

#include "screens/tournaments/agenda/slot_time_rows.h"
#include "widgets/dialog_shell.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

QCoro::Task<std::optional<SlotPlacement>>
askSlotPlacement(QWidget *anchor, SlotPlacement initial, QString matchName,
                 std::function<void(const SlotPlacement &)> onChange) {
  // std::function needs a copyable callable, so the unique_ptr sits inside a shared_ptr: build
  // fills it when it runs, and the coroutine reads the same one after the wait.
  auto rows = std::make_shared<std::unique_ptr<SlotTimeRows>>();
  const std::function<void(DialogShell &)> build = [initial, matchName, onChange,
                                                    rows](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("slotPlacementDialog"));
    dialog.setTitle(QStringLiteral("Ubicar partido"));
    dialog.addMessage(matchName)->setObjectName(QStringLiteral("slotMatchLabel"));
    // An own, empty layout, so that addSlotDialogRow puts no divider above the first row.
    auto *body = new QVBoxLayout();
    dialog.contentLayout()->addLayout(body);
    *rows = std::make_unique<SlotTimeRows>(body, initial.start, initial.durationMinutes,
                                           [onChange](const SlotTimeRows &now) {
                                             if (onChange) {
                                               onChange({now.start(), now.durationMinutes()});
                                             }
                                           });
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    dialog
        .addButton(QStringLiteral("Confirmar"), MaterialButton::Kind::filled, true,
                   QStringLiteral("confirmButton"))
        ->setIconName(QStringLiteral("check"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant answer = co_await std::move(dialog);
  // "Cancelar" carries an invalid QVariant and "Confirmar" carries true, so validity alone tells
  // them apart.
  if (!answer.isValid() || !*rows) {
    co_return std::nullopt;
  }
  co_return SlotPlacement{(*rows)->start(), (*rows)->durationMinutes()};
}
