/*
 * Asks for a charge line in a dialog and hands it back through a coroutine. The submit handler
 * passes both texts to the check, which yields either a line or the errors to show, and only a
 * line closes the dialog. The result travels as a two-item variant list that the coroutine unpacks
 * after the wait.
 */
#include "screens/tabs/manual_charge_dialog.h"

#include "core/format/money_input.h"
#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

// Both fields are checked on every call, so an empty description and an unreadable price are
// reported together. A description of spaces only counts as empty.
ManualChargeCheck checkManualCharge(const QString &description, const QString &price) {
  ManualChargeCheck check;
  const QString name = description.trimmed();
  const MoneyReading reading = readPriceCents(price);
  const std::optional<qint64> cents = reading.value;
  if (name.isEmpty()) {
    check.descriptionError = QStringLiteral("Poné una descripción");
  }
  // The ceiling comes before the missing value, so a price that is too high gets its own message
  // rather than the one for unreadable text.
  if (reading.aboveCeiling) {
    check.priceError = moneyCeilingText();
  } else if (!cents) {
    check.priceError = QStringLiteral("No se entiende el precio. Ej: 1500 o 1.500,50");
  }
  if (!name.isEmpty() && cents) {
    check.charge = ManualCharge{*cents, name};
  }
  return check;
}

QCoro::Task<std::optional<ManualCharge>> askManualCharge(QWidget *anchor) {
  const std::function<void(DialogShell &)> build = [](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("manualChargeDialog"));
    dialog.setTitle(QStringLiteral("Otro consumo"));
    auto *description = new TextField(QStringLiteral("Descripción"), dialog.panel());
    description->setObjectName(QStringLiteral("descriptionTextField"));
    description->setAccessibleName(description->label());
    description->setHint(QStringLiteral("Ej: alquiler de paletas"));
    auto *price = new TextField(QStringLiteral("Precio"), dialog.panel());
    price->setObjectName(QStringLiteral("priceTextField"));
    price->setAccessibleName(price->label());
    price->setPrefix(QStringLiteral("$ "));
    price->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The validator only limits the characters: a minus sign can't be typed, but an empty text or
    // "1,,2" still passes, so submit has to check again.
    price->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.,]*")), price->lineEdit()));
    dialog.contentLayout()->addWidget(description);
    dialog.contentLayout()->addWidget(price);
    // Each field's error goes as soon as that field is edited; the other one stays.
    for (TextField *field : {description, price}) {
      QObject::connect(field, &TextField::textEdited, field,
                       [field] { field->setErrorText(QString()); });
    }
    // Submit runs after this builder has returned, so it captures pointers by value and no
    // reference to the builder's locals.
    DialogShell *shell = &dialog;
    const auto submit = [shell, description, price] {
      const ManualChargeCheck check = checkManualCharge(description->text(), price->text());
      if (check.charge) {
        // Cents go first and the name second; the unpacking at the end of the coroutine relies on
        // that order.
        shell->finish(QVariantList{check.charge->cents, check.charge->name});
        return;
      }
      description->setErrorText(check.descriptionError);
      price->setErrorText(check.priceError);
    };
    QObject::connect(price, &TextField::returnPressed, shell, submit);
    // Cancel carries an invalid QVariant, which the coroutine turns into no charge.
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    dialog.addActionButton(QStringLiteral("Agregar"), MaterialButton::Kind::filled,
                           QStringLiteral("addButton"), submit);
    QLineEdit *first = description->lineEdit();
    // The zero timer sets the focus from the event loop, after the builder has returned, and is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  const QVariantList pair = result.toList();
  co_return ManualCharge{pair.value(0).toLongLong(), pair.value(1).toString()};
}
