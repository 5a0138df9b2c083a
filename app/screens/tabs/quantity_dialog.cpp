/*
 * Asks for a number of units in a dialog and returns it once it is valid. The dialog's content is
 * built by a callback, Enter and the add button share one submit step, and the coroutine waits for
 * the dialog's result and turns it into an optional number. Submitting goes through parseQuantity,
 * so the dialog finishes with a number only when that accepts the text.
 */
#include "screens/tabs/quantity_dialog.h"

#include "core/format/number_input.h"
#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// A click in the field selects the whole number, so that typing replaces it.
class SelectAllOnClick : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      if (auto *edit = qobject_cast<QLineEdit *>(object)) {
        // The filter runs before the field handles the release, so the selection waits for the
        // next turn of the event loop; made at once, the field's own handling could undo it.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
      }
    }
    return QObject::eventFilter(object, event);
  }
};

} // namespace

std::optional<int> parseQuantity(const QString &text) {
  const std::optional<int> quantity = parseWholeNumber(text);
  // "1" and "999" pass; "0" and "1000" give nothing, as does text that cannot be read.
  if (!quantity || *quantity < 1 || *quantity > maxChargeQuantity) {
    return std::nullopt;
  }
  return quantity;
}

QCoro::Task<std::optional<int>> askQuantity(QWidget *anchor, QString title) {
  const std::function<void(DialogShell &)> build = [title](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("quantityDialog"));
    dialog.setTitle(title);
    auto *field = new TextField(QStringLiteral("Cantidad"), dialog.panel());
    field->setObjectName(QStringLiteral("quantityTextField"));
    field->setAccessibleName(field->label());
    QLineEdit *edit = field->lineEdit();
    // The pattern keeps out everything but digits, yet still lets through an empty field, "0" or
    // "1000"; the range is left to parseQuantity.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    edit->installEventFilter(new SelectAllOnClick(edit));
    field->setText(QStringLiteral("2"));
    edit->selectAll();
    dialog.contentLayout()->addWidget(field);
    DialogShell *shell = &dialog;
    const auto submit = [shell, field] {
      if (const std::optional<int> quantity = parseQuantity(field->text())) {
        shell->finish(*quantity);
      }
    };
    QObject::connect(field, &TextField::returnPressed, shell, submit);
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    dialog.addActionButton(QStringLiteral("Agregar"), MaterialButton::Kind::filled,
                           QStringLiteral("addButton"), submit);
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  // The cancel button carries an invalid QVariant, which is how it is told from a typed number.
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  co_return result.toInt();
}
