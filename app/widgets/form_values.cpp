/*
 * Flattens a form into a list of strings, so that two readings can be compared to see whether
 * something was edited.
 */
#include "widgets/form_values.h"

#include "widgets/time_row.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Looks at the direct parent only, which is where an editable QComboBox keeps its line edit.
bool insideComboBox(const QWidget *widget) {
  return qobject_cast<const QComboBox *>(widget->parentWidget()) != nullptr;
}

} // namespace

QStringList formValuesOf(const QWidget *form) {
  QStringList values;
  // The search is recursive, so fields inside nested containers count too. The form must not be
  // null.
  for (const QWidget *child : form->findChildren<QWidget *>()) {
    if (const auto *line = qobject_cast<const QLineEdit *>(child)) {
      // An editable drop-down's line is read through its drop-down.
      if (!insideComboBox(line)) {
        values.append(line->text());
      }
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(child)) {
      values.append(plain->toPlainText());
    } else if (const auto *rich = qobject_cast<const QTextEdit *>(child)) {
      values.append(rich->toPlainText());
    } else if (const auto *box = qobject_cast<const QComboBox *>(child)) {
      // By value, not by wording: a list of choices that loads later names the same value anew.
      const QVariant value = box->currentData();
      // An entry with data 5 reads "5" whatever its label says. Entries without data fall back to
      // the shown text.
      values.append(value.isValid() ? value.toString() : box->currentText());
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(child)) {
      // A plain push button holds no state to compare, so it adds no entry.
      if (button->isCheckable()) {
        values.append(button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
      }
    } else if (const auto *time = qobject_cast<const TimeRow *>(child)) {
      values.append(time->time().toString(QStringLiteral("HH:mm")));
    }
  }
  return values;
}
