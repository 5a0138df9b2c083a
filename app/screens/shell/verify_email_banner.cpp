#include "screens/shell/verify_email_banner.h"

#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VerifyEmailBanner::VerifyEmailBanner(Resend resend, QWidget *parent)
    : QFrame(parent), resend_(std::move(resend)) {
  setObjectName(QStringLiteral("verifyEmailBanner"));
  setProperty("banner", QStringLiteral("success"));
  setAccessibleName(QStringLiteral("Verificá tu email"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  row->addWidget(
      new IconLabel(QStringLiteral("mail"), 22, theme::color(theme::colors::primary), this), 0,
      Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto *title = new QLabel(QStringLiteral("Verificá tu email"), this);
  title->setObjectName(QStringLiteral("verifyEmailTitleLabel"));
  title->setProperty("role", QStringLiteral("bannerTitle"));
  auto *line =
      new QLabel(QStringLiteral("Te enviamos un link a tu casilla. Revisá también spam."), this);
  line->setObjectName(QStringLiteral("verifyEmailMessageLabel"));
  line->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(line);
  row->addLayout(texts, 1);

  resendButton_ =
      textButton(QStringLiteral("Reenviar"), QStringLiteral("resendVerificationButton"), this);
  resendButton_->setAccessibleName(QStringLiteral("Reenviar"));
  row->addWidget(resendButton_, 0, Qt::AlignVCenter);
  connect(resendButton_, &QPushButton::clicked, this, [this] { resendVerification(); });
}

void VerifyEmailBanner::resendVerification() {
  if (sending_.isBusy()) {
    return;
  }
  // Before the start: a resend that ends at once has its outcome told after this.
  resendButton_->setBusy(true);
  runAction(
      this, sending_, [resend = resend_] { return resend(); },
      [this] { tell(QStringLiteral("Te reenviamos el email de verificación.")); },
      [this](const ActionFailure &) {
        tell(QStringLiteral("No se pudo reenviar. Probá más tarde."));
      });
}

void VerifyEmailBanner::tell(const QString &outcome) {
  resendButton_->setBusy(false);
  showSnackBar(this, outcome, std::chrono::milliseconds(4000));
}
