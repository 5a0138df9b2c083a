#pragma once

#include "widgets/text_field.h"

#include <functional>
#include <optional>

// The whole-peso amount field: only digits are kept, "." separates thousands as it is typed
// ("1500" shows "1.500", pasting "$ 12,5" leaves "125"), the caret stays at the end, and the
// currency code shows as a prefix ("ARS "). The change callback hears of the person's edits
// only, never of a text the program sets. An amount above the ceiling of
// core/format/money_input.h is refused: the field says so and holds no amount.
class MoneyField : public TextField {
  Q_OBJECT
public:
  MoneyField(const QString &label, const QString &hint = QString(),
             const QString &helper = QString(), const QString &currency = QStringLiteral("ARS"),
             std::function<void(const QString &)> onChanged = {}, QWidget *parent = nullptr);

  // The whole pesos typed, or nothing without a digit; callers multiply by 100.
  std::optional<qint64> pesos() const;
  // Fills the field from a stored amount in whole pesos.
  void setPesos(qint64 pesos);
  // Whether the digits typed pass the ceiling; pesos() is empty then.
  bool aboveCeiling() const;

private:
  void reformat(const QString &edited);
  void sayCeiling();

  std::function<void(const QString &)> onChanged_;
  QString shown_;
  // Set while the error line is this field's own ceiling message, not a caller's.
  bool ceilingShown_ = false;
};

std::optional<qint64> parseMoneyField(const TextField &field);
