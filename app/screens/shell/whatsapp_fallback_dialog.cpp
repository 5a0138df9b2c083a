/*
 * Fills a dialog with the link as text to copy and waits until it is closed.
 */
#include "screens/shell/whatsapp_fallback_dialog.h"

#include "screens/shell/shell_style.h"
#include "widgets/dialog_shell.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>

QCoro::Task<> showWhatsappFallback(QWidget *anchor, QUrl link) {
  // The encoded form keeps the spaces of the message as percent codes, so the link has no gaps
  // that would cut it short when pasted.
  const QString text = QStringLiteral("Copiá este link y pegalo en tu WhatsApp:\n\n") +
                       QString::fromUtf8(link.toEncoded());
  // Named, not temporaries of the co_await: GCC 12 destroys those twice.
  const std::function<void(DialogShell &)> build = [text](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("whatsappFallbackDialog"));
    dialog.setTitle(QStringLiteral("No pudimos abrir WhatsApp"));
    // Read-only but selectable and scrollable, so that the whole link can be copied.
    auto *linkText = new QPlainTextEdit(text, dialog.panel());
    linkText->setObjectName(QStringLiteral("whatsappLinkTextEdit"));
    linkText->setAccessibleName(QStringLiteral("Link de WhatsApp"));
    linkText->setReadOnly(true);
    // Has to follow setReadOnly(true), which sets interaction flags of its own. The keyboard flag
    // lets the link be selected without a mouse.
    linkText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = linkText->font();
    font.setPointSize(shell_style::fallbackLinkPointSize);
    linkText->setFont(font);
    linkText->setMinimumHeight(shell_style::fallbackLinkMinimumHeight);
    dialog.contentLayout()->addWidget(linkText);
    dialog.addButton(QStringLiteral("Cerrar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("closeButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  // The dialog's result is dropped: "Cerrar" carries an empty value and there is nothing to
  // choose.
  co_await std::move(dialog);
}
