/*
 * Builds a status badge, an error line and three buttons once, and from then on only refreshes
 * them. Taps travel outward through the functions given at construction, and everything shown
 * comes back in through update(), which rewrites the badge, the error and both checks' buttons
 * from one set of values. The card decides nothing about when a check may run beyond what those
 * values say.
 */
#include "screens/settings/fiscal_connection_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/fiscal_config_rules.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QLabel>
#include <QVBoxLayout>

// The three functions are copied into the button handlers, so the caller's struct need not outlive
// this call. All three must be set, because calling an empty std::function throws.
FiscalConnectionCard::FiscalConnectionCard(Calls calls, QWidget *parent) : QWidget(parent) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // titledCard() receives this pointer to fill in; the widgets below are added to the column it
  // hands back.
  QVBoxLayout *column = nullptr;
  QWidget *card = titledCard(QStringLiteral("cloud_done"), QStringLiteral("Conexión con ARCA"),
                             QStringLiteral("fiscalConnectionCard"), column);
  outer->addWidget(card);
  status_ = new StatusBadge(QString(), QColor());
  status_->setObjectName(QStringLiteral("fiscalStatusPill"));
  column->addWidget(status_, 0, Qt::AlignLeft);
  lastError_ = new QLabel();
  lastError_->setObjectName(QStringLiteral("fiscalLastErrorLabel"));
  // The error is text from elsewhere, so it is shown literally: a "<" in it must not be read as
  // markup.
  lastError_->setTextFormat(Qt::PlainText);
  lastError_->setWordWrap(true);
  setTextStyle(lastError_, theme::TextStyle::bodySmall);
  setStyleRole(lastError_, theme::StyleRole::error);
  column->addWidget(lastError_);

  auto *buttons = new QWidget();
  auto *flow = new FlowLayout(buttons, theme::spacing::sm, theme::spacing::sm);
  verify_ = outlinedButton(QStringLiteral("Verificar conexión"), QStringLiteral("verifyButton"));
  verify_->setIconName(QStringLiteral("wifi_tethering"));
  connect(verify_, &QPushButton::clicked, this, [verify = calls.verify] { verify(); });
  test_ = outlinedButton(QStringLiteral("Emitir prueba"), QStringLiteral("testInvoiceButton"));
  test_->setIconName(QStringLiteral("receipt"));
  connect(test_, &QPushButton::clicked, this, [test = calls.testInvoice] { test(); });
  MaterialButton *documents =
      outlinedButton(QStringLiteral("Ver comprobantes"), QStringLiteral("documentsButton"));
  documents->setIconName(QStringLiteral("receipt_long"));
  connect(documents, &QPushButton::clicked, this, [open = calls.documents] { open(); });
  flow->addWidget(verify_);
  flow->addWidget(test_);
  flow->addWidget(documents);
  column->addWidget(buttons);
}

void FiscalConnectionCard::update(const Values &values) {
  // Without a status the badge is hidden and keeps its old label, so the optional is read only
  // inside the check.
  status_->setVisible(values.fiscalStatus.has_value());
  if (values.fiscalStatus) {
    const FiscalStatusLook look = fiscalStatusLook(*values.fiscalStatus);
    status_->setValues(look.label, QColor::fromRgba(look.color), false);
    status_->setIconName(look.connected ? QStringLiteral("check_circle") : QStringLiteral("info"));
  }
  // A missing error and an empty one look the same: the line is hidden and takes no room in the
  // card.
  const QString error = values.lastError.value_or(QString());
  lastError_->setText(error);
  lastError_->setVisible(!error.isEmpty());
  verify_->setBusy(values.verifying);
  // Each check is locked by its own run or by pageBusy. With verifying true and the other two
  // false, this button is disabled while the test button stays enabled, so keeping one check out
  // of the other is up to the caller's pageBusy.
  verify_->setEnabled(!values.verifying && !values.pageBusy);
  // Every test in production is a real invoice: one at a time.
  test_->setBusy(values.testing);
  test_->setEnabled(!values.testing && !values.pageBusy);
}
