#pragma once

#include "core/ui/screen.h"
#include "screens/auth/club_register_form.h"
#include "screens/auth/session_submission.h"

#include <QString>

#include <optional>

class AuthErrorPanel;
class AuthFormFrame;
class CityPickerField;
class MaterialButton;
class QLabel;
class QToolButton;
class TextField;

// The page at "/register": a new club creates its account with its name, city, the owner's
// e-mail and a password. The button stays disabled and the hint names the first problem until
// the form is valid; failures show in the panel inside the form. On success the screen stays
// busy: the redirect rules take the new club on.
class ClubRegisterScreen : public Screen {
  Q_OBJECT
public:
  explicit ClubRegisterScreen(QWidget *parent = nullptr);

  bool isBusy() const { return submission_.isBusy(); }
  const std::optional<QString> &error() const { return submission_.error(); }
  ClubRegisterForm form() const;
  AuthFormFrame *frame() const { return frame_; }

protected:
  void render() override;

private:
  void buildContent();
  void submit();
  void goToLogin();

  AuthFormFrame *frame_ = nullptr;
  QToolButton *backButton_ = nullptr;
  TextField *clubNameField_ = nullptr;
  CityPickerField *cityField_ = nullptr;
  TextField *emailField_ = nullptr;
  TextField *passwordField_ = nullptr;
  TextField *confirmationField_ = nullptr;
  QLabel *hintLabel_ = nullptr;
  MaterialButton *createButton_ = nullptr;
  AuthErrorPanel *errorPanel_ = nullptr;
  MaterialButton *haveAccountButton_ = nullptr;

  std::optional<QString> city_;
  // What the last submission sent.
  std::optional<ClubRegisterForm> sent_;
  SessionSubmission submission_;
};
