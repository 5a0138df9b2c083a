#include "screens/settings/fiscal_form_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/fiscal_config_rules.h"
#include "screens/settings/fiscal_settings_style.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QWidget *pemField(PemPart part, const QString &objectName, MultiLineField *&field) {
  const bool certificate = part == PemPart::certificate;
  const QString caption =
      certificate ? QStringLiteral("Certificado (PEM)") : QStringLiteral("Clave privada (PEM)");
  const QString placeholder = certificate ? QStringLiteral("-----BEGIN CERTIFICATE-----…")
                                          : QStringLiteral("-----BEGIN PRIVATE KEY-----…");
  auto *box = new QWidget();
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  auto *title = new QLabel(caption);
  title->setTextFormat(Qt::PlainText);
  setTextStyle(title, theme::TextStyle::labelMedium);
  column->addWidget(title);
  field = new MultiLineField(placeholder,
                             MultiLineFieldMetrics{.firstLines = fiscal_settings_style::pemLines,
                                                   .mostLines = fiscal_settings_style::pemLines,
                                                   .maxLength = 0});
  field->setObjectName(objectName);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(fiscal_settings_style::pemPointSize);
  field->edit()->setFont(fixed);
  field->edit()->setAccessibleName(caption);
  title->setBuddy(field->edit());
  column->addWidget(field);
  return box;
}

bool refusedPastedCredentials(MultiLineField *cert, MultiLineField *key) {
  const std::optional<QString> certProblem = certificatePemProblem(cert->text());
  const std::optional<QString> keyProblem = privateKeyPemProblem(key->text());
  cert->setErrorText(certProblem.value_or(QString()));
  key->setErrorText(keyProblem.value_or(QString()));
  return certProblem || keyProblem;
}

MoneyField *pesosField(const QString &label, const QString &hint, const QString &objectName) {
  MoneyField *field = moneyField(label, objectName, QString());
  field->setHelperText(hint);
  return field;
}

ValueDropDown *fiscalDropDown(const QString &label, const QList<FiscalChoice> &choices,
                              const QString &objectName) {
  QList<ValueDropDown::Choice> offered;
  for (const FiscalChoice &choice : choices) {
    offered.append({choice.value, choice.label});
  }
  auto *dropDown = new ValueDropDown(label, offered);
  dropDown->setObjectName(objectName);
  return dropDown;
}
