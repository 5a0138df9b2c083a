/*
 * Builds the widgets and rows that the settings pages assemble. The builders return objects
 * without a parent, so the caller must put them into a layout or give them one. titledCard() and
 * tintedNote() return the outer box and write the inner part the caller still has to fill into a
 * reference parameter. The other functions adjust a field or widget that already exists.
 */
#include "screens/settings/club_pages_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/money_field.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Whatever column pointed to before is overwritten. The title is already its first entry, so what
// the caller adds lands below it.
QWidget *titledCard(const QString &icon, const QString &title, const QString &objectName,
                    QVBoxLayout *&column) {
  auto *content = new QWidget();
  column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  column->addWidget(new SectionTitle(icon, title));
  auto *card = new SectionCard(content);
  card->setObjectName(objectName);
  return card;
}

QLabel *noteLabel(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  // Plain text keeps characters such as "<" in a message visible instead of letting the label read
  // them as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodySmall);
  if (!objectName.isEmpty()) {
    label->setObjectName(objectName);
  }
  return label;
}

TextField *labelledField(const QString &label, const QString &objectName, const QString &hint,
                         const QString &icon) {
  auto *field = new TextField(label);
  field->setObjectName(objectName);
  field->lineEdit()->setAccessibleName(label);
  if (!hint.isEmpty()) {
    field->setHint(hint);
  }
  if (!icon.isEmpty()) {
    field->setLeadingIcon(icon);
  }
  return field;
}

MoneyField *moneyField(const QString &label, const QString &objectName, const QString &hint) {
  auto *field = new MoneyField(label, hint, QString(), QStringLiteral("$"));
  field->setObjectName(objectName);
  field->lineEdit()->setAccessibleName(label);
  return field;
}

void showText(TextField *field, const QString &text) {
  if (field->text() != text) {
    field->setText(text);
  }
}

void acceptDigitsOnly(TextField *field) {
  // The hint only suggests a keyboard to input methods; the validator below is what refuses other
  // characters.
  field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // The pattern also matches the empty text, so the field can be cleared: "120" and "" pass, "12a"
  // does not. The line edit is the validator's parent and deletes it.
  field->lineEdit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*")), field->lineEdit()));
}

QHBoxLayout *bareRow(QWidget *widget) {
  // Installs the row as the widget's layout, so the widget must not have one yet.
  auto *row = new QHBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);
  return row;
}

QLayout *atRight(QWidget *widget) {
  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  // The stretch takes the free width, which pushes the widget to the right end.
  row->addStretch(1);
  row->addWidget(widget);
  return row;
}

QWidget *tintedNote(const QString &icon, QRgb accent, double fillOpacity, int radius,
                    const QString &objectName, QLabel *&text) {
  CardMetrics metrics;
  metrics.radius = radius;
  // The accent serves twice: thinned to fillOpacity for the background, and as given for the icon.
  metrics.background = theme::withAlpha(accent, fillOpacity);
  metrics.border = Qt::transparent;
  metrics.borderWidth = 0;
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md, theme::spacing::md);
  auto *box = new CardFrame(metrics);
  box->setObjectName(objectName);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  // Aligned to the top so that the icon stays beside the first line when the text wraps.
  row->addWidget(new IconLabel(icon, theme::sizes::smallIcon, QColor::fromRgba(accent)), 0,
                 Qt::AlignTop);
  // The label starts empty; the caller sets its text through the reference.
  text = noteLabel(QString());
  row->addWidget(text, 1);
  return box;
}
