/*
 * Builds both faces of the connection card up front, and update() chooses which one is seen. A
 * shared text on top changes its words with the face. Below it is either the connected row with
 * "Reconectar" or the row with the two sign-up buttons. The card stores none of the values given
 * to update(); clicks go straight to the two callbacks.
 */
#include "screens/settings/assistant_connect_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/whatsapp_config_rules.h"
#include "screens/settings/whatsapp_style.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString signUpText = QStringLiteral(
    "Conectá el número de WhatsApp que ya usa tu club, sin cambiarlo: iniciás sesión con Meta, "
    "escaneás un QR y listo. Tu app de WhatsApp Business sigue funcionando como siempre y el "
    "asistente atiende lo que vos no respondas.");

} // namespace

AssistantConnectCard::AssistantConnectCard(std::function<void()> onConnect,
                                           std::function<void()> onReload, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("connectCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // titledCard() fills this in with the card's inner layout, so rows can be added only after that
  // call.
  QVBoxLayout *column = nullptr;
  outer->addWidget(titledCard(QStringLiteral("link"), QStringLiteral("Conectá tu número"),
                              QStringLiteral("connectSectionCard"), column));
  // Left empty here: the words depend on the connection, and update() writes them.
  text_ = noteLabel(QString(), QStringLiteral("connectTextLabel"));
  column->addWidget(text_);

  connected_ = new QWidget();
  QHBoxLayout *connectedRow = bareRow(connected_);
  connectedRow->addWidget(new IconLabel(QStringLiteral("check_circle"), theme::sizes::smallIcon,
                                        QColor::fromRgba(whatsapp_style::connectedCheck)));
  auto *connectedLabel = new QLabel(QStringLiteral("Número propio conectado"));
  connectedLabel->setTextFormat(Qt::PlainText);
  setTextStyle(connectedLabel, theme::TextStyle::titleSmall);
  connectedRow->addWidget(connectedLabel, 1);
  reconnect_ = textButton(QStringLiteral("Reconectar"), QStringLiteral("reconnectButton"));
  connect(reconnect_, &QPushButton::clicked, this, onConnect);
  connectedRow->addWidget(reconnect_);
  column->addWidget(connected_);

  notConnected_ = new QWidget();
  QHBoxLayout *signUpRow = bareRow(notConnected_);
  connect_ = filledButton(QStringLiteral("Conectar WhatsApp"), QStringLiteral("connectButton"));
  connect_->setIconName(QStringLiteral("link"));
  connect_->setMinimumHeight(whatsapp_style::connectButtonHeight);
  connect(connect_, &QPushButton::clicked, this, onConnect);
  signUpRow->addWidget(connect_);
  reload_ = textButton(QStringLiteral("Ya conecté"), QStringLiteral("alreadyConnectedButton"));
  // onReload has this single use and can be moved; onConnect is copied, as connecting and
  // reconnecting both run it.
  connect(reload_, &QPushButton::clicked, this, std::move(onReload));
  signUpRow->addWidget(reload_);
  signUpRow->addStretch(1);
  column->addWidget(notConnected_);
}

// Has to be called once after construction, since until then neither row is hidden and the text is
// empty. It also hides QWidget::update().
void AssistantConnectCard::update(bool embedded, const QString &displayPhoneNumber,
                                  bool connecting) {
  text_->setText(embedded ? connectedNumberText(displayPhoneNumber) : signUpText);
  connected_->setVisible(embedded);
  notConnected_->setVisible(!embedded);
  // Both faces get the connecting state, the hidden one too, so the right state shows if
  // `embedded` changes while the address is being asked for.
  reconnect_->setEnabled(!connecting);
  connect_->setBusy(connecting);
}
