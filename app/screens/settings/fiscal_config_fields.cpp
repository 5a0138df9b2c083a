/*
 * Builds the three cards of the fiscal settings form and ties their controls to one shared draft.
 * Edits go straight into the draft through handlers; switches, drop-downs and the clear-date
 * button also call changed, while typing in text fields does not. In the other direction, fill
 * writes the draft into the text fields and drop-downs, and update refreshes the switches, the
 * start date and the parts whose visibility or wording depends on the draft or the certificate.
 * After the draft is replaced both are needed, since neither covers the other's controls.
 */
#include "screens/settings/fiscal_config_fields.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/fiscal_config_rules.h"
#include "screens/settings/fiscal_form_parts.h"
#include "screens/settings/fiscal_settings_style.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *heading(const QString &text) {
  auto *label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  setTextStyle(label, theme::TextStyle::titleSmall);
  return label;
}

QFrame *divider() {
  auto *line = new QFrame();
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  return line;
}

// Blocking the tile's signals keeps toggled from running its handler, which would write the draft
// and call changed in the middle of a refresh.
void showChecked(SwitchTile *tile, bool checked) {
  const QSignalBlocker quiet(tile);
  tile->setChecked(checked);
}

// The comparison matters because setPlainText resets the cursor and the undo history, even for
// equal text. The blocker is on the field, not on the inner editor: the field's textChanged is
// what writes the draft, while the editor can still update itself.
void showPlainText(MultiLineField *field, const QString &text) {
  if (field->text() != text) {
    const QSignalBlocker quiet(field);
    field->edit()->setPlainText(text);
  }
}

} // namespace

// The order of the calls is the order of the cards on the page. Each build method also sets member
// pointers that fill and update use, so all three must have run before either is called.
FiscalConfigFields::FiscalConfigFields(FiscalConfigDraft &draft, QVBoxLayout *column, Calls calls,
                                       QObject *parent)
    : QObject(parent), draft_(draft), calls_(std::move(calls)) {
  column->addWidget(buildDataCard());
  column->addWidget(buildCredentialsCard());
  column->addWidget(buildWhatCard());
}

// The member pointer names the draft field that receives the typed text, so one method serves
// several fields: passing &FiscalConfigDraft::cuit makes each edit assign draft_.cuit. The text is
// stored as typed, without trimming or checking.
TextField *FiscalConfigFields::textField(const QString &label, const QString &objectName,
                                         QString FiscalConfigDraft::*text) {
  TextField *field = labelledField(label, objectName);
  connect(field, &TextField::textEdited, this,
          [this, text](const QString &typed) { draft_.*text = typed; });
  return field;
}

// Works as textField does, but for a bool of the draft, and calls changed after storing it, so
// that a listener sees the new value. The caller still has to add the tile to a layout.
SwitchTile *FiscalConfigFields::switchTile(const QString &title, const QString &subtitle,
                                           const QString &objectName,
                                           bool FiscalConfigDraft::*value) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  tile->layout()->setContentsMargins(0, 0, 0, 0);
  connect(tile, &SwitchTile::toggled, this, [this, value](bool checked) {
    draft_.*value = checked;
    calls_.changed();
  });
  return tile;
}

QWidget *FiscalConfigFields::buildDataCard() {
  QVBoxLayout *column = nullptr;
  QWidget *card = titledCard(QStringLiteral("badge"), QStringLiteral("Datos fiscales"),
                             QStringLiteral("fiscalDataCard"), column);
  column->addWidget(noteLabel(QStringLiteral("Emití facturas electrónicas automáticamente cuando "
                                             "cobrás. Si tu contador factura con su propio "
                                             "sistema, no actives esto.")));
  condition_ = fiscalDropDown(QStringLiteral("Condición frente al IVA"), vatConditionChoices(),
                              QStringLiteral("vatConditionDropDown"));
  // update reads condicionIva to decide whether the cap fields show, so the draft must hold the
  // new value before changed is called.
  connect(condition_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    draft_.condicionIva = value.toString();
    calls_.changed();
  });
  column->addWidget(condition_);
  cuit_ =
      textField(QStringLiteral("CUIT"), QStringLiteral("cuitTextField"), &FiscalConfigDraft::cuit);
  cuit_->setLeadingIcon(QStringLiteral("badge"));
  // The hint asks an on-screen keyboard for digits; by itself it does not reject other characters
  // that are typed or pasted.
  cuit_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(cuit_);
  razon_ = textField(QStringLiteral("Razón social"), QStringLiteral("razonSocialTextField"),
                     &FiscalConfigDraft::razonSocial);
  column->addWidget(razon_);
  domicilio_ =
      textField(QStringLiteral("Domicilio fiscal"), QStringLiteral("domicilioFiscalTextField"),
                &FiscalConfigDraft::domicilioFiscal);
  column->addWidget(domicilio_);
  pointOfSale_ = textField(QStringLiteral("Punto de venta"), QStringLiteral("puntoVentaTextField"),
                           &FiscalConfigDraft::puntoVenta);
  pointOfSale_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  pointOfSale_->setHelperText(QStringLiteral("Creá uno EXCLUSIVO para la app en ARCA"));
  column->addWidget(pointOfSale_);

  // Both amounts share one container so that update can show or hide them together, according to
  // the VAT condition.
  capFields_ = new QWidget();
  auto *caps = new QVBoxLayout(capFields_);
  caps->setContentsMargins(0, 0, 0, 0);
  caps->setSpacing(theme::spacing::md);
  tope_ = pesosField(QStringLiteral("Tope anual del monotributo"),
                     QStringLiteral("Te avisamos en el Hoy cuando te acercás al límite de tu "
                                    "categoría"),
                     QStringLiteral("topeTextField"));
  // The amounts stay text in the draft; no number is parsed here.
  connect(tope_, &MoneyField::amountEdited, this,
          [this](const QString &typed) { draft_.topePesos = typed; });
  externa_ = pesosField(QStringLiteral("Facturado fuera de la app (últimos 12 meses)"),
                        QStringLiteral("Lo que facturás por otro sistema (facturero, POS…): "
                                       "suma contra el tope"),
                        QStringLiteral("externaTextField"));
  connect(externa_, &MoneyField::amountEdited, this,
          [this](const QString &typed) { draft_.externaPesos = typed; });
  caps->addWidget(tope_);
  caps->addWidget(externa_);
  column->addWidget(capFields_);

  environment_ = fiscalDropDown(QStringLiteral("Ambiente"), environmentChoices(),
                                QStringLiteral("environmentDropDown"));
  connect(environment_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    draft_.ambiente = value.toString();
    calls_.changed();
  });
  column->addWidget(environment_);
  return card;
}

QWidget *FiscalConfigFields::buildCredentialsCard() {
  QVBoxLayout *column = nullptr;
  QWidget *card = titledCard(QStringLiteral("key"), QStringLiteral("Credenciales ARCA"),
                             QStringLiteral("fiscalCredentialsCard"), column);
  auto *line = new QHBoxLayout();
  line->setSpacing(theme::spacing::sm);
  certIcon_ = new IconLabel(QStringLiteral("warning"), fiscal_settings_style::credentialsIcon,
                            QColor::fromRgba(theme::shades::amber));
  certIcon_->setObjectName(QStringLiteral("certificateIcon"));
  certText_ = noteLabel(QString(), QStringLiteral("certificateStatusLabel"));
  line->addWidget(certIcon_, 0, Qt::AlignTop);
  line->addWidget(certText_, 1);
  column->addLayout(line);

  // Instructions and links live in their own widget because update hides them as a whole once a
  // certificate is loaded.
  howTo_ = new QWidget();
  auto *howTo = new QVBoxLayout(howTo_);
  howTo->setContentsMargins(0, 0, 0, 0);
  howTo->setSpacing(theme::spacing::sm);
  howTo->addWidget(noteLabel(
      QStringLiteral("Cómo obtenerlo: en ARCA (con clave fiscal) generá un certificado para "
                     "\"WS Facturación Electrónica\" (wsfe), asociale el punto de venta y "
                     "descargá el .crt junto con la clave privada (.key) que usaste para el "
                     "pedido. Después pegá los dos acá y tocá Guardar."),
      QStringLiteral("certificateHowToLabel")));
  auto *links = new QHBoxLayout();
  links->setSpacing(theme::spacing::sm);
  MaterialButton *guide =
      textButton(QStringLiteral("Instructivo oficial de ARCA"), QStringLiteral("arcaGuideButton"));
  guide->setIconName(QStringLiteral("open_in_new"));
  // The flag chooses the page: false for the official guide, true for the test certificates below.
  connect(guide, &QPushButton::clicked, this, [this] { calls_.openAgencyPage(false); });
  testCertificates_ = textButton(QStringLiteral("Certificados de prueba (WSASS)"),
                                 QStringLiteral("testCertificatesButton"));
  testCertificates_->setIconName(QStringLiteral("open_in_new"));
  connect(testCertificates_, &QPushButton::clicked, this, [this] { calls_.openAgencyPage(true); });
  links->addWidget(guide);
  links->addWidget(testCertificates_);
  links->addStretch(1);
  howTo->addLayout(links);
  column->addWidget(howTo_);

  // pemField returns the block to add and sets cert_ through its last argument, so the connect on
  // cert_ must come after it.
  column->addWidget(pemField(PemPart::certificate, QStringLiteral("certificatePemField"), cert_));
  connect(cert_, &MultiLineField::textChanged, this, [this] { draft_.certPem = cert_->text(); });
  column->addWidget(pemField(PemPart::privateKey, QStringLiteral("privateKeyPemField"), key_));
  connect(key_, &MultiLineField::textChanged, this, [this] { draft_.keyPem = key_->text(); });
  column->addWidget(noteLabel(QStringLiteral("Se guardan cifradas y no se vuelven a mostrar. Se "
                                             "aplican al tocar Guardar."),
                              QStringLiteral("privateKeyHintLabel")));
  return card;
}

// The switches fall in two sets: by means of payment, each bound to one bool of the draft, and by
// purpose, where each tile switches a whole group in the draft's purposes.
QWidget *FiscalConfigFields::buildWhatCard() {
  QVBoxLayout *column = nullptr;
  QWidget *card = titledCard(QStringLiteral("tune"), QStringLiteral("Qué facturar"),
                             QStringLiteral("fiscalWhatCard"), column);
  column->addWidget(heading(QStringLiteral("Por medio de pago")));
  mercadoPago_ =
      switchTile(QStringLiteral("Facturar pagos por Mercado Pago"), QString(),
                 QStringLiteral("mercadoPagoSwitch"), &FiscalConfigDraft::invoiceMercadoPago);
  transfer_ = switchTile(QStringLiteral("Facturar transferencias"), QString(),
                         QStringLiteral("transferSwitch"), &FiscalConfigDraft::invoiceTransfer);
  cash_ = switchTile(QStringLiteral("Facturar pagos en efectivo"),
                     QStringLiteral("Apagado por defecto. Una venta puntual siempre se puede "
                                    "facturar a mano."),
                     QStringLiteral("cashSwitch"), &FiscalConfigDraft::invoiceCash);
  column->addWidget(mercadoPago_);
  column->addWidget(transfer_);
  column->addWidget(cash_);
  column->addWidget(divider());
  column->addWidget(heading(QStringLiteral("Por tipo de cobro")));
  // The tiles are appended in the order of purposeGroups, and update pairs tile i with group i, so
  // that function must give the same groups in the same order each time.
  for (const PurposeGroup &group : purposeGroups()) {
    auto *tile = new SwitchTile(group.title, group.subtitle);
    tile->setObjectName(group.objectName);
    tile->layout()->setContentsMargins(0, 0, 0, 0);
    // The group is captured by value: the handler runs after the loop variable is gone.
    connect(tile, &SwitchTile::toggled, this, [this, group](bool checked) {
      setPurposeGroup(draft_.purposes, group, checked);
      calls_.changed();
    });
    purposes_.append(tile);
    column->addWidget(tile);
  }
  column->addWidget(divider());
  auto *startLine = new QHBoxLayout();
  startLine->setSpacing(theme::spacing::sm);
  startRow_ =
      new ValueTile(QStringLiteral("Facturar cobros desde"), QStringLiteral("calendar_today"));
  startRow_->setObjectName(QStringLiteral("startDateTile"));
  // This handler writes nothing to the draft: the row shows a new date when update next finds one
  // in startDate.
  connect(startRow_, &QPushButton::clicked, this, [this] { calls_.pickStartDate(); });
  clearStart_ = new QToolButton();
  clearStart_->setObjectName(QStringLiteral("clearStartDateButton"));
  clearStart_->setAutoRaise(true);
  clearStart_->setIcon(
      materialIcon(QStringLiteral("clear"), theme::color(theme::colors::secondaryText)));
  clearStart_->setToolTip(QStringLiteral("Quitar la fecha"));
  clearStart_->setAccessibleName(clearStart_->toolTip());
  // Resetting the optional leaves no start date, and update then hides this button.
  connect(clearStart_, &QToolButton::clicked, this, [this] {
    draft_.startDate.reset();
    calls_.changed();
  });
  startLine->addWidget(startRow_, 1);
  startLine->addWidget(clearStart_);
  column->addLayout(startLine);
  column->addWidget(divider());
  email_ = switchTile(QStringLiteral("Enviar la factura por email al jugador"),
                      QStringLiteral("El jugador igual la recibe por la app"),
                      QStringLiteral("emailDeliverySwitch"), &FiscalConfigDraft::emailDelivery);
  column->addWidget(email_);
  return card;
}

// Reads the draft and writes the controls that hold text or a choice. The switches, the start date
// and the visibility rules are left to update, so a call to it should follow.
void FiscalConfigFields::fill() {
  condition_->setValue(draft_.condicionIva);
  environment_->setValue(draft_.ambiente);
  showText(cuit_, draft_.cuit);
  showText(razon_, draft_.razonSocial);
  showText(domicilio_, draft_.domicilioFiscal);
  showText(pointOfSale_, draft_.puntoVenta);
  showText(tope_, draft_.topePesos);
  showText(externa_, draft_.externaPesos);
  showPlainText(cert_, draft_.certPem);
  showPlainText(key_, draft_.keyPem);
}

// Leaves the text fields' contents alone, so it can run after a change without disturbing what is
// being typed. The status supplies just the certificate flag; the rest comes from the draft.
void FiscalConfigFields::update(const FiscalConfigStatus &status) {
  // Hiding the cap fields does not clear topePesos or externaPesos: the draft keeps them, and they
  // show again if the condition returns to monotributo.
  capFields_->setVisible(draft_.condicionIva == monotributo);
  const bool certificate = status.hasCertificate;
  certIcon_->setIconName(certificate ? QStringLiteral("check_circle") : QStringLiteral("warning"));
  certIcon_->setColor(QColor::fromRgba(certificate ? theme::shades::live : theme::shades::amber));
  certText_->setText(certificate
                         ? QStringLiteral("Certificado cargado. Para reemplazarlo contactá al "
                                          "soporte de la plataforma.")
                         : QStringLiteral("Falta el certificado: sin él no se puede emitir. "
                                          "Pegalo abajo o escribinos y te ayudamos."));
  howTo_->setVisible(!certificate);
  // The test certificates button sits inside howTo_, so it needs both conditions to be seen: no
  // certificate and the homologacion environment.
  testCertificates_->setVisible(draft_.ambiente == homologacion);
  showChecked(mercadoPago_, draft_.invoiceMercadoPago);
  showChecked(transfer_, draft_.invoiceTransfer);
  showChecked(cash_, draft_.invoiceCash);
  for (int i = 0; i < purposes_.size(); ++i) {
    showChecked(purposes_.at(i), isPurposeGroupOn(draft_.purposes, purposeGroups().at(i)));
  }
  startRow_->setValue(startDateText(draft_.startDate));
  clearStart_->setVisible(draft_.startDate.has_value());
  showChecked(email_, draft_.emailDelivery);
}
