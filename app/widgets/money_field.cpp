#include "widgets/money_field.h"

#include "core/format/money_format.h"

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
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
    // The re-format replaces the text while Qt is still announcing the raw edit; that late,
    // stale announcement must not reach the page after the formatted one.
    if (text != lineEdit()->text() || text == reported_) {
      return;
    }
    reported_ = text;
    if (onChanged_) {
      onChanged_(text);
    }
  });
}

void MoneyField::reformat(const QString &edited) {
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
