#include "screens/shell/verify_email_banner.h"

#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

VerifyEmailBanner::VerifyEmailBanner(Resend resend, QWidget *parent)
    : Banner(Content{Tone::success, QStringLiteral("mail"), QStringLiteral("Verificá tu email"),
                     QStringLiteral("Te enviamos un link a tu casilla. Revisá también spam."),
                     QStringLiteral("Reenviar"), QStringLiteral("resendVerificationButton")},
             parent),
      resend_(std::move(resend)), resendButton_(actionButton()) {
  setObjectName(QStringLiteral("verifyEmailBanner"));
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
  showSnackBar(this, outcome, theme::durations::snackBar);
}
