#include "screens/settings/payments_card.h"

#include "core/theme/app_theme.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "screens/settings/deposit_section.h"
#include "screens/settings/payment_policy_rules.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QList<ValueDropDown::Choice> modeChoices() {
  QList<ValueDropDown::Choice> choices;
  for (const PaymentModeChoice &mode : paymentModeChoices()) {
    choices.append({mode.value, mode.label});
  }
  return choices;
}

bool offered(const QString &mode) {
  for (const PaymentModeChoice &choice : paymentModeChoices()) {
    if (choice.value == mode) {
      return true;
    }
  }
  return false;
}

} // namespace

PaymentsCard::PaymentsCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paymentsCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *column = nullptr;
  outer->addWidget(titledCard(QStringLiteral("payments"), QStringLiteral("Pagos"),
                              QStringLiteral("paymentsSectionCard"), column));

  mode_ = new ValueDropDown(QStringLiteral("Modo de cobro"), modeChoices());
  mode_->setObjectName(QStringLiteral("paymentModeDropDown"));
  column->addWidget(mode_);
  deposit_ = new DepositSection();
  column->addWidget(deposit_);

  connectedRow_ = new QWidget();
  auto *row = new QHBoxLayout(connectedRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new IconLabel(QStringLiteral("check_circle"), theme::sizes::smallIcon,
                               QColor::fromRgba(club_pages_style::success)));
  connected_ = new QLabel();
  connected_->setObjectName(QStringLiteral("mercadoPagoConnectedLabel"));
  connected_->setTextFormat(Qt::PlainText);
  setTextStyle(connected_, theme::TextStyle::titleSmall);
  row->addWidget(connected_, 1);
  unlink_ = textButton(QStringLiteral("Desvincular"), QStringLiteral("unlinkMercadoPagoButton"));
  row->addWidget(unlink_);
  column->addWidget(connectedRow_);
  account_ = noteLabel(QString(), QStringLiteral("mercadoPagoStateLabel"));
  column->addWidget(account_);

  token_ = labelledField(QStringLiteral("Nuevo access token"),
                         QStringLiteral("accessTokenTextField"), QString(), QStringLiteral("key"));
  token_->lineEdit()->setEchoMode(QLineEdit::Password);
  token_->lineEdit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                          Qt::ImhNoAutoUppercase);
  column->addWidget(token_);
  publicKey_ = labelledField(QStringLiteral("Public key"), QStringLiteral("publicKeyTextField"),
                             QString(), QStringLiteral("shield"));
  column->addWidget(publicKey_);
  connect_ = filledButton(QStringLiteral("Conectar o actualizar Mercado Pago"),
                          QStringLiteral("connectMercadoPagoButton"));
  column->addLayout(atRight(connect_));
}

void PaymentsCard::update(const PolicyFields &fields, const MercadoPagoState &account,
                          bool transfers, bool loaded, bool savingPolicy, bool savingAccount) {
  // A mode the choice lacks shows as "Solo en cancha" and is stored unchanged until another
  // is chosen.
  const QString shown = offered(fields.mode) ? fields.mode : QStringLiteral("cash_only");
  if (mode_->value().toString() != shown) {
    mode_->setValue(shown);
  }
  mode_->setEnabled(loaded);
  deposit_->setVisible(fields.mode == depositMode);
  deposit_->update(fields, account.isConnected(), transfers, loaded, savingPolicy);

  connectedRow_->setVisible(account.isConnected());
  account_->setVisible(!account.isConnected());
  if (account.isConnected()) {
    connected_->setText(QStringLiteral("Mercado Pago conectado") +
                        (account.accountId
                             ? QStringLiteral(" (ID ") + *account.accountId + QStringLiteral(")")
                             : QString()));
  } else if (account.known == MercadoPagoState::Known::notConnected) {
    account_->setText(QStringLiteral("Sin credenciales de Mercado Pago"));
  } else if (account.known == MercadoPagoState::Known::unknown) {
    account_->setText(QStringLiteral(
        "No pudimos consultar la cuenta de Mercado Pago; su estado es desconocido."));
  } else {
    account_->setText(QStringLiteral("Consultando la cuenta de Mercado Pago…"));
  }
  unlink_->setEnabled(!savingAccount);
  connect_->setBusy(savingAccount);
  connect_->setEnabled(!savingAccount);
}
