#include "screens/shell/verify_email_banner.h"

#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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

QCoro::Task<> VerifyEmailBanner::resendVerification() {
  if (sending_) {
    co_return;
  }
  sending_ = true;
  resendButton_->setBusy(true);
  const QPointer<VerifyEmailBanner> self(this);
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
  showSnackBar(this, outcome, std::chrono::milliseconds(4000));
  sending_ = false;
  resendButton_->setBusy(false);
}
