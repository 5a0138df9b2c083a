/*
 * Asks how many cents of a document to credit and returns them once confirmed. The same parsing,
 * `voidAmountCents`, feeds both the line that reads the amount back while it is typed and the
 * check on confirming, so the amount shown is the amount returned. The dialog's result travels as
 * a `QVariant` whose type tells a confirmed amount from a dismissal.
 */
#include "screens/fiscal/fiscal_void_dialog.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/fiscal/fiscal_document_rules.h"
#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString readBack(const QString &text, qint64 totalCents) {
  const std::optional<qint64> cents = voidAmountCents(text, totalCents);
  if (!cents) {
    return invalidVoidAmountMessage(totalCents);
  }
  return *cents == totalCents ? QStringLiteral("Se anula todo: ") + formatArs(*cents)
                              : QStringLiteral("Se acreditan ") + formatArs(*cents);
}

} // namespace

QCoro::Task<std::optional<qint64>> askVoidAmount(QWidget *anchor, FiscalDocumentOut document) {
  const qint64 total = document.totalCents;
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(QStringLiteral("voidDialogShell"));
  shell->setTitle(QStringLiteral("Anular comprobante"));
  shell->addMessage(QStringLiteral("Se emitirá una nota de crédito contra ") +
                    document.numeroLabel.value_or(QStringLiteral("el comprobante")) +
                    QStringLiteral(" (total ") + formatArs(total) +
                    QStringLiteral("). La factura original sigue en el Libro IVA."));
  auto *amount = new TextField(QStringLiteral("Monto a acreditar"));
  amount->setObjectName(QStringLiteral("voidAmountTextField"));
  amount->setPrefix(QStringLiteral("$ "));
  amount->setText(voidPrefill(total));
  amount->lineEdit()->setAccessibleName(amount->label());
  amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  amount->setHelperText(QStringLiteral("Dejá el total para anular todo, o un monto menor\npara "
                                       "una devolución parcial."));
  shell->contentLayout()->addWidget(amount);
  // Filled from the prefilled text at once: the change signal is connected only afterwards, so it
  // would not report that first value.
  QLabel *read = shell->addMessage(readBack(amount->text(), total));
  read->setObjectName(QStringLiteral("voidAmountReadLabel"));
  setTextStyle(read, theme::TextStyle::titleSmall);
  QObject::connect(amount->lineEdit(), &QLineEdit::textChanged, read,
                   [read, amount, total](const QString &text) {
                     // Typing removes the error left by a rejected confirmation; the line below
                     // goes on telling whether the new text is valid.
                     amount->setErrorText(QString());
                     read->setText(readBack(text, total));
                   });
  // Going back carries an empty `QVariant`, which the type check at the end turns into no amount.
  shell->addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("backButton"));
  MaterialButton *confirm =
      shell->addActionButton(QStringLiteral("Anular"), MaterialButton::Kind::filled,
                             QStringLiteral("confirmVoidButton"), [shell, amount, total] {
                               // The field is parsed again at the click, so the result comes from
                               // its current text and not from an earlier reading.
                               const std::optional<qint64> cents =
                                   voidAmountCents(amount->text(), total);
                               if (!cents) {
                                 // Nothing is sent: the person reads why and corrects the amount.
                                 amount->setErrorText(invalidVoidAmountMessage(total));
                                 return;
                               }
                               // Wrapped as exactly `qint64`, the type checked after the wait.
                               // Another integer type here would be taken for a dismissal.
                               shell->finish(QVariant::fromValue(*cents));
                             });
  setKind(confirm, theme::ButtonKind::danger);
  shell->present();
  amount->lineEdit()->setFocus();
  // With the whole prefill selected, typing replaces the total, while confirming straight away
  // credits all of it.
  amount->lineEdit()->selectAll();
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  const QVariant result = co_await std::move(showing);
  // An empty `QVariant` would convert to 0, so the type is checked before the value is read:
  // otherwise going back would look like a credit of zero cents.
  if (result.metaType() != QMetaType::fromType<qint64>()) {
    co_return std::nullopt;
  }
  co_return result.value<qint64>();
}
