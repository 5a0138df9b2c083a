/*
 * Asks how much of a balance is paid now and returns it in cents through a coroutine. Return and
 * the continue button share one submit handler, which leaves the decision to checkPartialAmount
 * and closes the dialog only when that gives an amount. Otherwise the error goes under the field
 * and the coroutine keeps waiting.
 */
#include "screens/tabs/partial_amount_dialog.h"

#include "core/format/money_format.h"
#include "screens/tabs/tab_detail_rules.h"
#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

QCoro::Task<std::optional<qint64>> askPartialAmount(QWidget *anchor, qint64 balanceCents,
                                                    QString currency) {
  // Balance and currency are captured by value and copied on into submit, which needs them for
  // each attempt after the builder has returned.
  const std::function<void(DialogShell &)> build = [balanceCents, currency](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("partialAmountDialog"));
    dialog.setTitle(QStringLiteral("Pago a cuenta"));
    QLabel *balance =
        dialog.addMessage(QStringLiteral("Saldo: ") + formatMoneyCents(balanceCents, currency));
    balance->setObjectName(QStringLiteral("partialBalanceLabel"));
    auto *amount = new TextField(QStringLiteral("Monto que paga ahora"), dialog.panel());
    amount->setObjectName(QStringLiteral("partialAmountTextField"));
    amount->setAccessibleName(amount->label());
    amount->setPrefix(QStringLiteral("$ "));
    amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // This filters characters, not amounts: "5,,0" can be typed, so the real check is left to
    // submit. The line edit owns the validator.
    amount->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.,]*")), amount->lineEdit()));
    dialog.contentLayout()->addWidget(amount);
    // Editing clears the error, so a message never stays beside a text it wasn't given for.
    QObject::connect(amount, &TextField::textEdited, amount,
                     [amount] { amount->setErrorText(QString()); });
    DialogShell *shell = &dialog;
    const auto submit = [shell, amount, balanceCents, currency] {
      const PartialAmountCheck check = checkPartialAmount(amount->text(), balanceCents, currency);
      if (check.cents) {
        // The amount travels as a plain number in the variant: 150000 here comes out of the
        // coroutine as 150000 cents.
        shell->finish(*check.cents);
        return;
      }
      amount->setErrorText(check.error);
    };
    QObject::connect(amount, &TextField::returnPressed, shell, submit);
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    dialog.addActionButton(QStringLiteral("Seguir"), MaterialButton::Kind::filled,
                           QStringLiteral("continueButton"), submit);
    QLineEdit *field = amount->lineEdit();
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  // Cancelling is told apart by validity, not by value, since toLongLong would turn an invalid
  // result into 0.
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  co_return result.toLongLong();
}
