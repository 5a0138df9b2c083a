#include "widgets/money_field.h"

#include "core/format/money_format.h"
#include "core/format/money_input.h"

#include <QRegularExpression>

namespace {

// The text an edit leaves, written the field's way: the whole pesos regrouped by thousands and
// the centavos after the comma as typed. A text that cannot become an amount is left as it is,
// for the person to see and mend, rather than dropping what makes it wrong (a "-" or a letter)
// and so showing some other amount. `pasted` is an edit of more than one key.
QString written(const QString &edited, bool pasted) {
  QString cleaned = edited;
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QChar(0x00A0));
  cleaned.remove(QLatin1Char('$'));
  // A pasted "1234.56" has its centavos after a dot, as the front desk's dialogs read it; the
  // dot is no thousands separator there, and regrouping it would show a hundred times more.
  // A key at a time, "1.50" is "1.500" losing a digit: regrouped.
  static const QRegularExpression dotCentavos(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));
  if (const QRegularExpressionMatch dot = dotCentavos.match(cleaned); pasted && dot.hasMatch()) {
    cleaned = dot.captured(1) + QLatin1Char(',') + dot.captured(2);
  }
  static const QRegularExpression inProgress(QStringLiteral("^([0-9.]*)(,[0-9]{0,2})?$"));
  const QRegularExpressionMatch match = inProgress.match(cleaned);
  if (!match.hasMatch()) {
    return edited;
  }
  QString whole = match.captured(1).remove(QLatin1Char('.'));
  const QString centavos = match.captured(2);
  if (whole.isEmpty() && !centavos.isEmpty()) {
    whole = QStringLiteral("0");
  }
  return groupThousands(whole) + centavos;
}

} // namespace

MoneyField::MoneyField(const QString &label, const QString &hint, const QString &helper,
                       const QString &currency, std::function<void(const QString &)> onChanged,
                       QWidget *parent)
    : TextField(label, parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("moneyField"));
  setHint(hint);
  setHelperText(helper);
  setPrefix(currency + QLatin1Char(' '));
  lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Runs on every edit by the user (typing, pasting, deleting): the whole text is re-formatted,
  // which is why the caret always ends up at the end.
  connect(lineEdit(), &QLineEdit::textEdited, this, &MoneyField::reformat);
  // Remembers what the field shows, whoever set it. The re-format replaces the text while Qt
  // is still announcing the raw edit; that late, stale announcement is not what is shown.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
    if (text == lineEdit()->text()) {
      shown_ = text;
      sayProblem();
    }
  });
}

// Told at once, while typing: the amount would otherwise go on to totals and prices that wrap,
// or be saved as something else than what was meant.
void MoneyField::sayProblem() {
  const QString said = problem();
  if (said.isEmpty() && !problemShown_) {
    return;
  }
  problemShown_ = !said.isEmpty();
  setErrorText(said);
}

QString MoneyField::problem() const {
  return moneyTextProblem(text());
}

// Only the person's edits reach the page: a form filled from stored amounts does not look
// edited.
void MoneyField::reformat(const QString &edited) {
  const QString before = shown_;
  const QString formatted = written(edited, qAbs(edited.size() - before.size()) > 1);
  if (formatted != edited) {
    lineEdit()->setText(formatted);
  }
  lineEdit()->setCursorPosition(int(formatted.size()));
  if (formatted == before) {
    return;
  }
  if (onChanged_) {
    onChanged_(formatted);
  }
  emit amountEdited(formatted);
}

std::optional<qint64> MoneyField::cents() const {
  return ::parseMoneyField(text());
}

void MoneyField::setCents(qint64 cents) {
  setText(formatMoneyInput(cents));
}

std::optional<qint64> parseMoneyField(const TextField &field) {
  return parseMoneyField(field.text());
}
