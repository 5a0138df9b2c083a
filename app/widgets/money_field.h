#pragma once

#include "widgets/text_field.h"

#include <functional>
#include <optional>

// The whole-peso amount field: only digits are kept, "." separates thousands as it is typed
// ("1500" shows "1.500", pasting "$ 12,5" leaves "125"), the caret stays at the end, and the
// currency code shows as a prefix ("ARS "). The change callback hears of the person's edits
// only, never of a text the program sets.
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

private:
  void reformat(const QString &edited);

  std::function<void(const QString &)> onChanged_;
  QString shown_;
};

std::optional<qint64> parseMoneyField(const TextField &field);
