#include "screens/auth/club_register_screen.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "providers/auth_controller.h"
#include "screens/auth/auth_error_panel.h"
#include "screens/auth/auth_form_frame.h"
#include "screens/auth/session_submission.h"
#include "widgets/brand_mark.h"
#include "widgets/city_picker_field.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TextField *passwordField(const QString &label, const QString &objectName) {
  auto *field = new TextField(label);
  field->setObjectName(objectName);
  field->setAccessibleName(label);
  field->setLeadingIcon(QStringLiteral("lock_outline"));
  // Each field has its own eye: showing one password does not show the other.
  field->setPasswordToggle();
  return field;
}

} // namespace

ClubRegisterScreen::ClubRegisterScreen(QWidget *parent)
    : Screen(parent), submission_([this] { scheduleRender(); }) {
  setObjectName(QStringLiteral("clubRegisterScreen"));
  buildContent();
}

void ClubRegisterScreen::buildContent() {
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto *topBar = new QWidget(body());
  topBar->setObjectName(QStringLiteral("topBar"));
  auto *topRow = new QHBoxLayout(topBar);
  topRow->setContentsMargins(8, 8, 8, 0);
  backButton_ = new QToolButton(topBar);
  backButton_->setObjectName(QStringLiteral("backButton"));
  backButton_->setProperty("kind", QStringLiteral("icon"));
  backButton_->setIcon(materialIcon(QStringLiteral("arrow_back")));
  backButton_->setIconSize(QSize(24, 24));
  backButton_->setToolTip(QStringLiteral("Volver"));
  backButton_->setAccessibleName(QStringLiteral("Volver"));
  backButton_->setCursor(Qt::PointingHandCursor);
  connect(backButton_, &QToolButton::clicked, this, [this] { goToLogin(); });
  topRow->addWidget(backButton_);
  topRow->addStretch(1);
  layout->addWidget(topBar);

  frame_ = new AuthFormFrame(body());
  layout->addWidget(frame_, 1);
  QVBoxLayout *column = frame_->column();

  auto *mark = new BrandMark(64, true);
  mark->setObjectName(QStringLiteral("brandMark"));
  mark->setAccessibleName(QStringLiteral("Korvel Club"));
  column->addWidget(mark, 0, Qt::AlignHCenter);
  column->addSpacing(16);

  auto *title = new QLabel(QStringLiteral("Registrá tu club"));
  title->setObjectName(QStringLiteral("titleLabel"));
  title->setAlignment(Qt::AlignHCenter);
  setTextStyle(title, QStringLiteral("headlineMedium"));
  column->addWidget(title);
  column->addSpacing(6);
  auto *intro = new QLabel(QStringLiteral("Creá tu cuenta y empezá a configurar el club. Lo "
                                          "revisamos y lo activamos a la brevedad."));
  intro->setObjectName(QStringLiteral("introLabel"));
  intro->setAlignment(Qt::AlignHCenter);
  intro->setWordWrap(true);
  setTextStyle(intro, QStringLiteral("bodyMedium"));
  setMuted(intro);
  column->addWidget(intro);
  column->addSpacing(24);

  clubNameField_ = new TextField(QStringLiteral("Nombre del club"));
  clubNameField_->setObjectName(QStringLiteral("clubNameTextField"));
  clubNameField_->setAccessibleName(clubNameField_->label());
  clubNameField_->setLeadingIcon(QStringLiteral("sports_tennis"));
  column->addWidget(clubNameField_);
  column->addSpacing(14);

  cityField_ = new CityPickerField(std::nullopt, [this](const QString &cityName) {
    city_ = cityName;
    scheduleRender();
  });
  cityField_->setAccessibleName(QStringLiteral("Ciudad"));
  column->addWidget(cityField_);
  column->addSpacing(14);

  emailField_ = new TextField(QStringLiteral("Tu email"));
  emailField_->setObjectName(QStringLiteral("emailTextField"));
  emailField_->setAccessibleName(emailField_->label());
  emailField_->setLeadingIcon(QStringLiteral("mail_outline"));
  emailField_->setHelperText(QStringLiteral("Te mandamos un link para verificarlo"));
  emailField_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                               Qt::ImhNoPredictiveText);
  column->addWidget(emailField_);
  column->addSpacing(14);

  passwordField_ = passwordField(QStringLiteral("Contraseña"), QStringLiteral("passwordTextField"));
  column->addWidget(passwordField_);
  column->addSpacing(14);
  confirmationField_ = passwordField(QStringLiteral("Confirmar contraseña"),
                                     QStringLiteral("confirmationTextField"));
  column->addWidget(confirmationField_);
  column->addSpacing(10);

  hintLabel_ = new QLabel();
  hintLabel_->setObjectName(QStringLiteral("validationHintLabel"));
  hintLabel_->setTextFormat(Qt::PlainText);
  hintLabel_->setWordWrap(true);
  setTextStyle(hintLabel_, QStringLiteral("bodySmall"));
  setMuted(hintLabel_);
  hintLabel_->hide();
  column->addWidget(hintLabel_);
  column->addSpacing(12);

  createButton_ = filledButton(QStringLiteral("Crear mi club"), QStringLiteral("createClubButton"));
  createButton_->setAccessibleName(createButton_->text());
  connect(createButton_, &QPushButton::clicked, this, [this] { submit(); });
  auto *scale = new TapScale(createButton_);
  scale->setObjectName(QStringLiteral("createClubTapScale"));
  column->addWidget(scale);

  errorPanel_ = new AuthErrorPanel();
  column->addSpacing(12);
  column->addWidget(errorPanel_);
  column->addSpacing(12);

  haveAccountButton_ = textButton(QStringLiteral("Ya tengo cuenta · Iniciar sesión"),
                                  QStringLiteral("haveAccountButton"));
  haveAccountButton_->setAccessibleName(haveAccountButton_->text());
  connect(haveAccountButton_, &QPushButton::clicked, this, [this] { goToLogin(); });
  column->addWidget(haveAccountButton_, 0, Qt::AlignHCenter);

  // Every edit re-checks the form, so the hint and the button follow the fields.
  for (TextField *field : {clubNameField_, emailField_, passwordField_, confirmationField_}) {
    connect(field, &TextField::textChanged, this, [this] { scheduleRender(); });
  }
  // Enter moves through the fields like the keyboard's "next" action; in the last it submits.
  connect(clubNameField_, &TextField::returnPressed, this,
          [this] { emailField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(emailField_, &TextField::returnPressed, this,
          [this] { passwordField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(passwordField_, &TextField::returnPressed, this,
          [this] { confirmationField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(confirmationField_, &TextField::returnPressed, this, [this] { submit(); });
}

ClubRegisterForm ClubRegisterScreen::form() const {
  return ClubRegisterForm{clubNameField_->text(), city_, emailField_->text(),
                          passwordField_->text(), confirmationField_->text()};
}

void ClubRegisterScreen::render() {
  const ClubRegisterForm current = form();
  const QString hint = current.validationHint();
  if (hintLabel_->text() != hint) {
    hintLabel_->setText(hint);
    hintLabel_->setAccessibleName(hint);
  }
  hintLabel_->setVisible(!hint.isEmpty());
  const bool busy = submission_.isBusy();
  createButton_->setBusy(busy);
  createButton_->setEnabled(!busy && current.isValid());
  errorPanel_->update(submission_.error());
  haveAccountButton_->setEnabled(!busy);
}

void ClubRegisterScreen::submit() {
  const ClubRegisterForm current = form();
  if (!current.isValid()) {
    return;
  }
  submission_.start(this, ref().container(), [current](ProviderContainer &container) {
    return container.call(authControllerProvider, &AuthController::registerClub,
                          current.clubName.trimmed(), *current.city, current.email.trimmed(),
                          current.password);
  });
}

void ClubRegisterScreen::goToLogin() {
  if (Router *router = Router::maybeOf(this)) {
    router->go(QStringLiteral("/login"));
  }
}
