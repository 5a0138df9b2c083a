#pragma once

#include "core/ui/screen.h"
#include "screens/auth/session_submission.h"

#include <QString>

#include <optional>

class AuthErrorPanel;
class AuthFormFrame;
class MaterialButton;
class TextField;

// The page at "/login": a club signs in with its name and password. Failures show in the
// panel inside the form. On success the screen stays busy: the redirect rules replace it.
// It also leads to club registration and to the support chat.
class LoginScreen : public Screen {
  Q_OBJECT
public:
  explicit LoginScreen(QWidget *parent = nullptr);

  bool isBusy() const { return submission_.isBusy(); }
  const std::optional<QString> &error() const { return submission_.error(); }
  AuthFormFrame *frame() const { return frame_; }

protected:
  void render() override;

private:
  void buildContent();
  void loginWithClubCredentials();
  void openWhatsApp();
  void goToRegister();

  AuthFormFrame *frame_ = nullptr;
  TextField *clubNameField_ = nullptr;
  TextField *passwordField_ = nullptr;
  MaterialButton *loginButton_ = nullptr;
  MaterialButton *registerButton_ = nullptr;
  MaterialButton *contactButton_ = nullptr;
  AuthErrorPanel *errorPanel_ = nullptr;

  SessionSubmission submission_;
};
