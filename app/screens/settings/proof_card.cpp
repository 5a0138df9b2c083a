/*
 * Shows one pending transfer with its proof and the buttons that decide it. The constructor builds
 * the widgets and connects them once; update stores the values and adjusts what is visible and
 * enabled. Clicks read the stored values and hand them to the page's callbacks, so the card
 * decides nothing itself and learns of progress through the next update.
 */
#include "screens/settings/proof_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/proof_image_preview.h"
#include "screens/settings/whatsapp_date.h"
#include "screens/settings/whatsapp_inbox_rules.h"
#include "widgets/material_button.h"
#include "widgets/section_card.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The four callbacks are called without a check, so the page has to fill in every one of them.
ProofCard::ProofCard(ProofCardActions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("proofCard"));
  auto *inside = new QWidget();
  auto *column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  auto *heading = new QHBoxLayout();
  amount_ = new QLabel();
  amount_->setObjectName(QStringLiteral("proofAmountLabel"));
  amount_->setTextFormat(Qt::PlainText);
  setTextStyle(amount_, theme::TextStyle::titleMedium);
  heading->addWidget(amount_, 1);
  heading->addWidget(
      new StatusBadge(QStringLiteral("Pendiente"), theme::color(theme::shades::amber)));
  column->addLayout(heading);
  line_ = new QLabel();
  line_->setObjectName(QStringLiteral("proofLineLabel"));
  line_->setTextFormat(Qt::PlainText);
  setTextStyle(line_, theme::TextStyle::bodySmall);
  column->addWidget(line_);

  pdf_ = outlinedButton(QStringLiteral("Abrir comprobante (PDF)"),
                        QStringLiteral("openPdfProofButton"));
  pdf_->setIconName(QStringLiteral("picture_as_pdf"));
  // Captures the card and not a payment: values_ is read at the click, so one connection serves
  // whichever payment update stored last.
  connect(pdf_, &QPushButton::clicked, this, [this] { actions_.openProof(values_.payment); });
  column->addWidget(pdf_, 0, Qt::AlignLeft);
  // A click on the picture and the "Ver comprobante" button below lead to the same openProof call.
  preview_ = new ProofImagePreview([this] { actions_.openProof(values_.payment); });
  column->addWidget(preview_);
  view_ = textButton(QStringLiteral("Ver comprobante"), QStringLiteral("viewProofButton"));
  view_->setIconName(QStringLiteral("search"));
  connect(view_, &QPushButton::clicked, this, [this] { actions_.openProof(values_.payment); });
  column->addWidget(view_, 0, Qt::AlignLeft);

  auto *decisions = new QHBoxLayout();
  decisions->setSpacing(theme::spacing::sm);
  whatsapp_ = outlinedButton(QStringLiteral("WhatsApp"), QStringLiteral("whatsappButton"));
  whatsapp_->setIconName(QStringLiteral("chat"));
  connect(whatsapp_, &QPushButton::clicked, this,
          [this] { actions_.openWhatsapp(values_.phone.value_or(QString())); });
  decisions->addWidget(whatsapp_);
  confirm_ =
      filledButton(QStringLiteral("Confirmar cobro"), QStringLiteral("confirmPaymentButton"));
  confirm_->setIconName(QStringLiteral("check"));
  connect(confirm_, &QPushButton::clicked, this, [this] { actions_.confirm(values_.payment); });
  decisions->addWidget(confirm_);
  decisions->addStretch(1);
  reject_ =
      textButton(QStringLiteral("No se pudo verificar"), QStringLiteral("rejectTransferButton"));
  reject_->setIconName(QStringLiteral("cancel"));
  setKind(reject_, theme::ButtonKind::danger);
  connect(reject_, &QPushButton::clicked, this, [this] { actions_.reject(values_.payment); });
  decisions->addWidget(reject_);
  column->addLayout(decisions);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new SectionCard(inside));
}

void ProofCard::update(const ProofCardValues &values) {
  // The copy is what the click handlers use later, since the caller's reference need not outlive
  // this call.
  values_ = values;
  const PaymentOut &payment = values.payment;
  amount_->setText(inboxAmountText(payment));
  QString line = QStringLiteral("Transferencia · ") + whatsappDateText(payment.createdAt);
  // With a phone the line reads "Transferencia · ", the date, "  ·  " and the number; without one
  // it ends at the date.
  if (values.phone) {
    line += QStringLiteral("  ·  ") + *values.phone;
  }
  line_->setText(line);
  const bool pdf = payment.proofIsPdf();
  // The PDF button and the picture with its "Ver comprobante" button exclude each other, so a
  // proof has one presentation at a time.
  pdf_->setVisible(pdf);
  preview_->setVisible(!pdf);
  view_->setVisible(!pdf);
  // A PDF is not sent to the preview, which can show only images. Repeating an update is cheap,
  // because setProofUrl returns at once for an address it already has.
  if (!pdf) {
    preview_->setProofUrl(payment.transferProofUrl.value_or(QString()));
  }
  whatsapp_->setVisible(values.phone.has_value());
  // Either decision in progress blocks both buttons, so a payment cannot be rejected while it is
  // being confirmed. Only the running one looks busy: with confirming set, confirm is busy and
  // both are disabled.
  const bool deciding = values.confirming || values.rejecting;
  confirm_->setBusy(values.confirming);
  confirm_->setEnabled(!deciding);
  reject_->setBusy(values.rejecting);
  reject_->setEnabled(!deciding);
}
