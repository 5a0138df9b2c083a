/*
 * Asks for a guest in a dialog whose answer travels as a list of two strings, and turns that list
 * back into a GuestInput, or into nothing when the dialog closes any other way.
 */
#include "screens/open_matches/external_guest_dialog.h"

#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

QCoro::Task<std::optional<GuestInput>> askExternalGuest(QWidget *anchor) {
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(QStringLiteral("externalGuestDialog"));
  shell->setTitle(QStringLiteral("Invitado externo"));
  auto *name = new TextField(QStringLiteral("Nombre"));
  name->setObjectName(QStringLiteral("guestNameTextField"));
  name->setAccessibleName(name->label());
  auto *phone = new TextField(QStringLiteral("Teléfono"));
  phone->setObjectName(QStringLiteral("guestPhoneTextField"));
  phone->setAccessibleName(phone->label());
  // Only a hint for input methods such as on-screen keyboards; the text isn't checked against it.
  phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  shell->contentLayout()->addWidget(name);
  shell->contentLayout()->addWidget(phone);
  // Cancelling answers with an invalid QVariant, which the size check at the end tells apart from
  // a real answer.
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  shell->addActionButton(QStringLiteral("Agregar"), MaterialButton::Kind::filled,
                         QStringLiteral("addGuestButton"), [shell, name, phone] {
                           // A guest is reached by phone: without both there is nobody to add.
                           const QString guestName = name->text().trimmed();
                           const QString guestPhone = phone->text().trimmed();
                           if (!guestName.isEmpty() && !guestPhone.isEmpty()) {
                             // The order, name then phone, is what the end of the coroutine reads
                             // back. When a field is blank finish() isn't called, so the dialog
                             // stays open with what was typed.
                             shell->finish(QStringList{guestName, guestPhone});
                           }
                         });
  shell->present();
  name->lineEdit()->setFocus();
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  const QVariant answer = co_await std::move(showing);
  const QStringList parts = answer.toStringList();
  // A variant without a list gives an empty one, so exactly two parts means that "Agregar" was
  // accepted.
  if (parts.size() != 2) {
    co_return std::nullopt;
  }
  co_return GuestInput{.name = parts.at(0), .phone = parts.at(1)};
}
