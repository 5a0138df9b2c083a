#include "widgets/money_field.h"

#include "core/format/money_format.h"
#include "core/format/money_input.h"

MoneyField::MoneyField(const QString &label, const QString &hint, const QString &helper,
                       const QString &currency, std::function<void(const QString &)> onChanged,
                       QWidget *parent)
    : TextField(label, parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("moneyField"));
  setHint(hint);
  setHelperText(helper);
  setPrefix(currency + QLatin1Char(' '));
  lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // Runs on every edit by the user (typing, pasting, deleting): the whole text is re-formatted,
  // which is why the caret always ends up at the end.
  connect(lineEdit(), &QLineEdit::textEdited, this, &MoneyField::reformat);
  // Remembers what the field shows, whoever set it. The re-format replaces the text while Qt
  // is still announcing the raw edit; that late, stale announcement is not what is shown.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
    if (text == lineEdit()->text()) {
      shown_ = text;
      sayCeiling();
    }
  });
}

// Told at once, while typing: the amount would otherwise go on to totals and prices that wrap.
void MoneyField::sayCeiling() {
  const bool above = aboveCeiling();
  if (above == ceilingShown_) {
    return;
  }
  ceilingShown_ = above;
  setErrorText(above ? moneyCeilingText() : QString());
}

bool MoneyField::aboveCeiling() const {
  return readWholePesos(text()).aboveCeiling;
}

// Only the person's edits reach the page: a form filled from stored amounts does not look
// edited, and a typed character that is not a digit changes nothing.
void MoneyField::reformat(const QString &edited) {
  const QString before = shown_;
  QString digits;
  for (QChar ch : edited) {
    if (ch >= u'0' && ch <= u'9') {
      digits += ch;
    }
  }
  const QString formatted = digits.isEmpty() ? QString() : groupThousands(digits);
  if (formatted != edited) {
    lineEdit()->setText(formatted);
  }
  lineEdit()->setCursorPosition(int(formatted.size()));
  if (formatted != before && onChanged_) {
    onChanged_(formatted);
  }
}

std::optional<qint64> MoneyField::pesos() const {
  return ::parseMoneyField(text());
}

void MoneyField::setPesos(qint64 pesos) {
  setText(formatMoneyInput(pesos));
}

std::optional<qint64> parseMoneyField(const TextField &field) {
  return parseMoneyField(field.text());
}
