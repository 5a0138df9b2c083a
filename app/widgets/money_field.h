#pragma once

#include "widgets/text_field.h"

#include <functional>
#include <optional>

// The amount field, written the Argentine way: "." separates thousands as it is typed ("1500"
// shows "1.500") and a "," starts one or two centavos ("1500,5" shows "1.500,5"); the caret
// stays at the end, and the currency code shows as a prefix ("ARS "). The change callback hears
// of the person's edits only, never of a text the program sets. A text that is not an amount
// (a sign, a letter, a third decimal) stays as typed and an amount above the ceiling of
// core/format/money_input.h is refused: the field says so and holds no amount, so that nothing
// is ever read as another amount.
class MoneyField : public TextField {
  Q_OBJECT
public:
  MoneyField(const QString &label, const QString &hint = QString(),
             const QString &helper = QString(), const QString &currency = QStringLiteral("ARS"),
             std::function<void(const QString &)> onChanged = {}, QWidget *parent = nullptr);

  // The cents typed, or nothing when the field is empty or refuses its text.
  std::optional<qint64> cents() const;
  // Fills the field from a stored amount, centavos included.
  void setCents(qint64 cents);
  // What the field says of its text when it refuses it (unreadable or above the ceiling), or
  // empty; a page does not send an amount while it is set.
  QString problem() const;
  bool refuses() const { return !problem().isEmpty(); }

signals:
  // The person changed the amount; `text` is what the field now shows.
  void amountEdited(const QString &text);

private:
  void reformat(const QString &edited);
  void sayProblem();

  std::function<void(const QString &)> onChanged_;
  QString shown_;
  // Set while the error line is this field's own message, not a caller's.
  bool problemShown_ = false;
};

// The cents in a field's text, as parseMoneyField of core/format/money_format.h reads them.
std::optional<qint64> parseMoneyField(const TextField &field);
