/*
 * Builds the booking policy card and brings it in line with the values it is handed. The
 * constructor creates the widgets once, and update() afterwards changes just their texts,
 * visibility and state, depending on whether the collection mode is the deposit mode. Values set
 * by update() must not pass for edits, because the page listens to the same widgets.
 */
#include "screens/settings/policy_card.h"

#include "screens/settings/club_pages_parts.h"
#include "screens/settings/payment_policy_rules.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

PolicyCard::PolicyCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("policyCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *column = nullptr;
  // titledCard() hands back the layout for the content through its last argument, so `column` can
  // be used only after this call.
  outer->addWidget(titledCard(QStringLiteral("policy"), QStringLiteral("Políticas de reserva"),
                              QStringLiteral("policySectionCard"), column));
  cutoff_ = labelledField(QStringLiteral("Tiempo de cancelación (minutos)"),
                          QStringLiteral("cutoffTextField"), QStringLiteral("240"));
  // A hint for on-screen keyboards only; letters can still be typed on a physical one, so the text
  // has to be checked before it is stored.
  cutoff_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(cutoff_);
  cutoffNote_ = noteLabel(
      QStringLiteral("Si el jugador cancela con esta anticipación o más, se le devuelve la seña. "
                     "Después puede cancelar igual, pero la pierde."),
      QStringLiteral("cutoffNoteLabel"));
  column->addWidget(cutoffNote_);
  lateCancel_ = new SwitchTile(QStringLiteral("Permitir cancelación tardía"));
  lateCancel_->setObjectName(QStringLiteral("lateCancelSwitch"));
  lateCancel_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(lateCancel_);
  deposit_ = moneyField(QStringLiteral("Depósito de reserva ($)"),
                        QStringLiteral("bookingDepositTextField"), QStringLiteral("0"));
  column->addWidget(deposit_);
  currency_ = labelledField(QStringLiteral("Moneda"), QStringLiteral("policyCurrencyTextField"),
                            QStringLiteral("ARS"));
  column->addWidget(currency_);
  save_ = filledButton(QStringLiteral("Guardar políticas"), QStringLiteral("savePolicyButton"));
  save_->setIconName(QStringLiteral("save"));
  column->addLayout(atRight(save_));
}

void PolicyCard::update(const PolicyFields &fields, bool loaded, bool saving) {
  const bool inDepositMode = fields.mode == depositMode;
  const QString label = inDepositMode
                            ? QStringLiteral("Período de cancelación con devolución (minutos)")
                            : QStringLiteral("Tiempo de cancelación (minutos)");
  if (cutoff_->label() != label) {
    cutoff_->setLabel(label);
    cutoff_->lineEdit()->setAccessibleName(label);
  }
  cutoffNote_->setVisible(inDepositMode);
  showText(cutoff_, fields.cutoff);
  lateCancel_->setVisible(!inDepositMode);
  {
    // Without the blocker a changed value would emit toggled, and the page would handle it as the
    // person's own edit and schedule another redraw.
    const QSignalBlocker quiet(lateCancel_);
    lateCancel_->setChecked(fields.allowLateCancel);
  }
  deposit_->setVisible(!inDepositMode);
  // Hidden fields get their text too, so they are up to date when the mode changes and they appear
  // again.
  showText(deposit_, fields.depositText);
  currency_->setVisible(!inDepositMode);
  showText(currency_, fields.currency);
  save_->setBusy(saving);
  save_->setEnabled(loaded && !saving);
}
