#pragma once

#include "widgets/banner.h"

#include <QCoroTask>

#include <functional>

class MaterialButton;

// The green band that asks a signed-in user to verify their e-mail, with "Reenviar" to send
// the link again. Its sending flag belongs to this banner: a new banner starts idle.
class VerifyEmailBanner : public Banner {
  Q_OBJECT
public:
  using Resend = std::function<QCoro::Task<>()>;

  explicit VerifyEmailBanner(Resend resend, QWidget *parent = nullptr);

  bool isSending() const { return sending_; }
  MaterialButton *resendButton() const { return resendButton_; }

private:
  QCoro::Task<> resendVerification();

  Resend resend_;
  MaterialButton *resendButton_;
  bool sending_ = false;
};
