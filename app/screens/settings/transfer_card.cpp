/*
 * Builds the bank transfer card once and then repaints it from a TransferFields value. The
 * constructor puts the form inside an AsyncContent, which can show loading or failure faces in its
 * place, and update() writes the values into the widgets. Nothing here reads the input back or
 * stores it: the owner reaches the widgets through the accessors. The proof radios come from
 * proofVerificationChoices(), and update() searches the same list, so a position in it ties
 * together a radio, its group id and its stored value.
 */
#include "screens/settings/transfer_card.h"

#include "core/theme/app_theme.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/transfer_settings_rules.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TransferCard::TransferCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("transferCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // titledCard() sets this pointer to the layout inside the card it returns, so that call has to
  // come before anything is added to the card.
  QVBoxLayout *card = nullptr;
  outer->addWidget(titledCard(QStringLiteral("account_balance"), QStringLiteral("Transferencias"),
                              QStringLiteral("transferSectionCard"), card));
  card->addWidget(
      noteLabel(QStringLiteral("Aceptá pagos por transferencia bancaria. El jugador ve estos datos "
                               "al reservar, transfiere y vos confirmás el pago cuando lo "
                               "recibís.")));

  // Only the form is wrapped by the content below; the card's title and its opening note stay
  // outside and show even while the settings load or after a failure.
  auto *form = new QWidget();
  auto *column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  content_ = new AsyncContent(
      form, AsyncContent::Size::section,
      AsyncContentFaces{.loading = {QString(), QStringLiteral("Cargando"), QString(),
                                    QStringLiteral("transferLoadingProgress")},
                        .empty = {},
                        .failure = {QStringLiteral("cloud_off"),
                                    QStringLiteral("No pudimos leer los datos de transferencia"),
                                    QString(), QStringLiteral("transferLoadErrorCard")},
                        .retryObjectName = QStringLiteral("transferRetryButton")});
  content_->setObjectName(QStringLiteral("transferContent"));
  card->addWidget(content_);

  enabled_ = new SwitchTile(QStringLiteral("Aceptar transferencias"));
  enabled_->setObjectName(QStringLiteral("acceptTransfersSwitch"));
  enabled_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(enabled_);
  alias_ = labelledField(QStringLiteral("Alias"), QStringLiteral("aliasTextField"),
                         QStringLiteral("mi.club.padel"), QStringLiteral("alternate_email"));
  column->addWidget(alias_);
  cbu_ = labelledField(QStringLiteral("CBU / CVU"), QStringLiteral("cbuTextField"), QString(),
                       QStringLiteral("tag"));
  // A hint for on-screen keyboards only: letters can still be typed or pasted, and cbuProblem() is
  // what tells them apart.
  cbu_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(cbu_);
  holder_ =
      labelledField(QStringLiteral("Titular de la cuenta"),
                    QStringLiteral("accountHolderTextField"), QString(), QStringLiteral("person"));
  column->addWidget(holder_);
  bank_ = labelledField(QStringLiteral("Banco (opcional)"), QStringLiteral("bankNameTextField"),
                        QString(), QStringLiteral("account_balance"));
  column->addWidget(bank_);
  instructions_ = new MultiLineField(QStringLiteral("Ej: mandá el comprobante por la app"),
                                     MultiLineFieldMetrics{.firstLines = 2, .mostLines = 4});
  instructions_->setObjectName(QStringLiteral("instructionsMultiLineField"));
  // The visible caption is a separate label that is not tied to the field, so the field carries
  // the same words for screen readers.
  instructions_->edit()->setAccessibleName(
      QStringLiteral("Instrucciones para el jugador (opcional)"));
  column->addWidget(noteLabel(QStringLiteral("Instrucciones para el jugador (opcional)")));
  column->addWidget(instructions_);

  auto *proofTitle = new QLabel(QStringLiteral("Verificación del comprobante"));
  setTextStyle(proofTitle, theme::TextStyle::titleSmall);
  column->addWidget(proofTitle);
  column->addWidget(
      noteLabel(QStringLiteral("Qué pasa cuando un cliente manda el comprobante de la seña.")));
  // The group makes the radios exclusive and gives each its index as id, so a listener can turn
  // the id straight back into a choice.
  group_ = new QButtonGroup(this);
  const QList<ProofVerificationChoice> &choices = proofVerificationChoices();
  for (int index = 0; index < choices.size(); ++index) {
    auto *radio = new QRadioButton(choices[index].title);
    // The name is made from the stored value: "manual" gives "manualProofRadioButton". Changing a
    // value therefore renames its radio too.
    radio->setObjectName(choices[index].value + QStringLiteral("ProofRadioButton"));
    group_->addButton(radio, index);
    proofs_.append(radio);
    column->addWidget(radio);
    column->addWidget(noteLabel(choices[index].description));
  }
  save_ =
      filledButton(QStringLiteral("Guardar transferencias"), QStringLiteral("saveTransfersButton"));
  save_->setIconName(QStringLiteral("save"));
  column->addLayout(atRight(save_));
}

// Safe to call repeatedly with the same values, also while someone types: the instructions are
// written only when they differ. The saving flag locks the switch, the radios and the button.
void TransferCard::update(const TransferFields &fields, bool saving) {
  {
    // Setting the switch from here must not look like a person's tap to whoever listens to it. The
    // braces end the silence right after the one call.
    const QSignalBlocker quiet(enabled_);
    enabled_->setChecked(fields.enabled);
  }
  enabled_->setEnabled(!saving);
  showText(alias_, fields.alias);
  showText(cbu_, fields.cbu);
  showText(holder_, fields.accountHolder);
  showText(bank_, fields.bankName);
  // setPlainText() moves the cursor to the start and clears the undo history, so rewriting equal
  // text would disturb typing at every update.
  if (instructions_->text() != fields.instructions) {
    instructions_->edit()->setPlainText(fields.instructions);
  }
  const QList<ProofVerificationChoice> &choices = proofVerificationChoices();
  // A stored value that matches no choice falls back to the first one, "manual". With "ai" the
  // loop stops at nothing but leaves 1 here, the second radio.
  int checked = 0;
  for (int index = 0; index < choices.size(); ++index) {
    if (choices[index].value == fields.proofVerification) {
      checked = index;
    }
  }
  // Mutes the group until the function returns, so its listeners hear only a person's choice. The
  // radios' own signals are not blocked by this.
  const QSignalBlocker quiet(group_);
  // Checking one radio unchecks the others through the exclusive group, so none has to be cleared
  // by hand.
  proofs_[checked]->setChecked(true);
  for (QRadioButton *radio : proofs_) {
    radio->setEnabled(!saving);
  }
  save_->setBusy(saving);
  save_->setEnabled(!saving);
}
