/*
 * Runs the resend callback it was given and tells the result in a snack bar. The sending flag and
 * the busy button last from the click until the callback's task ends, well or badly, and a second
 * request in that time is dropped.
 */
#include "screens/shell/verify_email_banner.h"

#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QPointer>

VerifyEmailBanner::VerifyEmailBanner(Resend resend, QWidget *parent)
    : Banner(Content{Tone::success, QStringLiteral("mail"), QStringLiteral("Verificá tu email"),
                     QStringLiteral("Te enviamos un link a tu casilla. Revisá también spam."),
                     QStringLiteral("Reenviar"), QStringLiteral("resendVerificationButton")},
             parent),
      resend_(std::move(resend)), resendButton_(actionButton()) {
  setObjectName(QStringLiteral("verifyEmailBanner"));
  connect(resendButton_, &QPushButton::clicked, this, [this] { resendVerification(); });
}

QCoro::Task<> VerifyEmailBanner::resendVerification() {
  if (sending_) {
    co_return;
  }
  sending_ = true;
  resendButton_->setBusy(true);
  // The banner may be destroyed while the e-mail is on its way, so no member is touched after the
  // await until this pointer has been checked.
  const QPointer<VerifyEmailBanner> self(this);
  // Success is the starting value; an exception from the callback or from its task replaces it.
  QString outcome = QStringLiteral("Te reenviamos el email de verificación.");
  try {
    QCoro::Task<> sending = resend_();
    co_await std::move(sending);
  } catch (...) {
    outcome = QStringLiteral("No se pudo reenviar. Probá más tarde.");
  }
  if (!self) {
    co_return;
  }
  showSnackBar(this, outcome, theme::durations::snackBar);
  sending_ = false;
  resendButton_->setBusy(false);
}
