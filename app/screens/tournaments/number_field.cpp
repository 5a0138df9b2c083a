/*
 * Joins a text field, an optional help hint and the text-to-number rules into one input. Typing
 * runs through parse and leaves as valueChanged; the owner answers through setValue, which touches
 * the text only when it differs from the number held.
 */
#include "screens/tournaments/number_field.h"

#include "core/theme/theme_tokens.h"
#include "widgets/info_hint.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int hintIconSize = 18;

} // namespace

NumberField::NumberField(const QString &label, int value, const QString &infoKey, QWidget *parent)
    : QWidget(parent), field_(new TextField(label, this)) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::xs);
  field_->setAccessibleName(label);
  field_->lineEdit()->setAccessibleName(label);
  field_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // An empty text and a lone minus sign pass this pattern while typing; parse reads both as 0.
  static const QRegularExpression whole(QStringLiteral("\\s*-?\\d*\\s*"));
  field_->lineEdit()->setValidator(new QRegularExpressionValidator(whole, field_->lineEdit()));
  field_->setText(QString::number(value));
  row->addWidget(field_, 1);
  if (!infoKey.isEmpty()) {
    row->addWidget(InfoHint::named(infoKey, hintIconSize, this), 0, Qt::AlignVCenter);
  }
  connect(field_, &TextField::textEdited, this,
          [this](const QString &text) { emit valueChanged(parse(text)); });
}

void NumberField::setValue(int value) {
  const QString text = QString::number(value);
  // Rewriting an equal text would only disturb the cursor of someone still typing.
  if (field_->text() != text) {
    field_->setText(text);
  }
}

int NumberField::parse(const QString &text) {
  static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
  const QString trimmed = text.trimmed();
  if (!number.match(trimmed).hasMatch()) {
    return 0;
  }
  bool ok = false;
  // toInt fails on digits that do not fit an int, such as 99999999999, and that text counts as 0
  // too.
  const int value = trimmed.toInt(&ok);
  return ok ? value : 0;
}
