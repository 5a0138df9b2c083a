/*
 * Builds the registration form once and afterwards redraws it from its state. Edits, a picked city
 * and the submission's callback all call scheduleRender(); render() reads the fields through
 * form() and derives the hint, the buttons and the error panel. submit() repeats the checks,
 * remembers the form in sent_ and hands a copy to submission_, which calls
 * AuthController::registerClub. sent_ and mayHaveBeenTaken() together hold back a club that may
 * already exist. No navigation follows a submission here: goToLogin() serves only the back arrow
 * and the link.
 */
#include "screens/auth/club_register_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/auth_controller.h"
#include "screens/auth/auth_form_frame.h"
#include "screens/auth/auth_routes.h"
#include "screens/auth/auth_style.h"
#include "screens/auth/session_submission.h"
#include "screens/common/auth_error_panel.h"
#include "widgets/app_bar.h"
#include "widgets/brand_mark.h"
#include "widgets/city_picker_field.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString maybeCreatedText =
    QStringLiteral("Puede que tu club ya se haya creado: probá iniciar sesión con su nombre y tu "
                   "contraseña antes de registrarlo de nuevo.");

// The same club for the same owner: what the service would refuse as already registered.
bool sameClub(const ClubRegisterForm &one, const ClubRegisterForm &other) {
  // City and password are left out, so changing only those still counts as the same club. Outer
  // spaces do not matter but case does: "Club Sur " equals "Club Sur", while "club sur" is another
  // name.
  return one.clubName.trimmed() == other.clubName.trimmed() &&
         one.email.trimmed() == other.email.trimmed();
}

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
  // render() uses the widgets without null checks, so they must all exist before the first render.
  buildContent();
}

void ClubRegisterScreen::buildContent() {
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Only the back arrow: the page's title is in the form below.
  auto *appBar = new AppBar(QString(), body());
  backButton_ = appBar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                                   QStringLiteral("backButton"), [this] { goToLogin(); });
  layout->addWidget(appBar);

  frame_ = new AuthFormFrame(body());
  // The stretch gives the form all the height that the app bar leaves.
  layout->addWidget(frame_, 1);
  appBar->followScroll(frame_);
  QVBoxLayout *column = frame_->column();

  auto *mark = new BrandMark(auth_style::brandMarkSize, true);
  mark->setObjectName(QStringLiteral("brandMark"));
  mark->setAccessibleName(QStringLiteral("Korvel Club"));
  column->addWidget(mark, 0, Qt::AlignHCenter);
  column->addSpacing(theme::spacing::lg);

  auto *title = new QLabel(QStringLiteral("Registrá tu club"));
  title->setObjectName(QStringLiteral("titleLabel"));
  title->setAlignment(Qt::AlignHCenter);
  setTextStyle(title, theme::TextStyle::headlineMedium);
  column->addWidget(title);
  column->addSpacing(auth_style::titleGap);
  auto *intro = new QLabel(QStringLiteral("Creá tu cuenta y empezá a configurar el club. Lo "
                                          "revisamos y lo activamos a la brevedad."));
  intro->setObjectName(QStringLiteral("introLabel"));
  intro->setAlignment(Qt::AlignHCenter);
  intro->setWordWrap(true);
  setTextStyle(intro, theme::TextStyle::bodyMedium);
  setMuted(intro);
  column->addWidget(intro);
  column->addSpacing(theme::spacing::xxl);

  clubNameField_ = new TextField(QStringLiteral("Nombre del club"));
  clubNameField_->setObjectName(QStringLiteral("clubNameTextField"));
  clubNameField_->setAccessibleName(clubNameField_->label());
  clubNameField_->setLeadingIcon(QStringLiteral("sports_tennis"));
  column->addWidget(clubNameField_);
  column->addSpacing(auth_style::fieldGap);

  // The picker starts without a city. Its choice is kept in city_, which is where form() reads it,
  // and the render is scheduled here because the picker is not part of the loop over the text
  // fields below.
  cityField_ = new CityPickerField(std::nullopt, [this](const QString &cityName) {
    city_ = cityName;
    scheduleRender();
  });
  cityField_->setAccessibleName(QStringLiteral("Ciudad"));
  column->addWidget(cityField_);
  column->addSpacing(auth_style::fieldGap);

  emailField_ = new TextField(QStringLiteral("Tu email"));
  emailField_->setObjectName(QStringLiteral("emailTextField"));
  emailField_->setAccessibleName(emailField_->label());
  emailField_->setLeadingIcon(QStringLiteral("mail_outline"));
  emailField_->setHelperText(QStringLiteral("Te mandamos un link para verificarlo"));
  emailField_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                               Qt::ImhNoPredictiveText);
  column->addWidget(emailField_);
  column->addSpacing(auth_style::fieldGap);

  passwordField_ = passwordField(QStringLiteral("Contraseña"), QStringLiteral("passwordTextField"));
  column->addWidget(passwordField_);
  column->addSpacing(auth_style::fieldGap);
  confirmationField_ = passwordField(QStringLiteral("Confirmar contraseña"),
                                     QStringLiteral("confirmationTextField"));
  column->addWidget(confirmationField_);
  column->addSpacing(auth_style::hintGap);

  hintLabel_ = new QLabel();
  hintLabel_->setObjectName(QStringLiteral("validationHintLabel"));
  // The hint is shown literally, never interpreted as rich text.
  hintLabel_->setTextFormat(Qt::PlainText);
  hintLabel_->setWordWrap(true);
  setTextStyle(hintLabel_, theme::TextStyle::bodySmall);
  setMuted(hintLabel_);
  // Hidden until render() has a hint, so that an empty form does not show a blank line.
  hintLabel_->hide();
  column->addWidget(hintLabel_);
  column->addSpacing(theme::spacing::md);

  createButton_ = filledButton(QStringLiteral("Crear mi club"), QStringLiteral("createClubButton"));
  createButton_->setAccessibleName(createButton_->text());
  connect(createButton_, &QPushButton::clicked, this, [this] { submit(); });
  auto *scale = new TapScale(createButton_);
  scale->setObjectName(QStringLiteral("createClubTapScale"));
  // The wrapper goes into the column, not the button, which sits inside it.
  column->addWidget(scale);

  errorPanel_ = new AuthErrorPanel();
  column->addSpacing(theme::spacing::md);
  column->addWidget(errorPanel_);
  column->addSpacing(theme::spacing::md);

  haveAccountButton_ = textButton(QStringLiteral("Ya tengo cuenta · Iniciar sesión"),
                                  QStringLiteral("haveAccountButton"));
  haveAccountButton_->setAccessibleName(haveAccountButton_->text());
  connect(haveAccountButton_, &QPushButton::clicked, this, [this] { goToLogin(); });
  column->addWidget(haveAccountButton_, 0, Qt::AlignHCenter);

  // Every edit re-checks the form, so the hint and the button follow the fields.
  for (TextField *field : {clubNameField_, emailField_, passwordField_, confirmationField_}) {
    // The render is scheduled rather than run here, so the handler itself does not touch the
    // widgets.
    connect(field, &TextField::textChanged, this, [this] { scheduleRender(); });
  }
  // Enter moves through the fields like the keyboard's "next" action; in the last it submits.
  connect(clubNameField_, &TextField::returnPressed, this,
          [this] { emailField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(emailField_, &TextField::returnPressed, this,
          [this] { passwordField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(passwordField_, &TextField::returnPressed, this,
          [this] { confirmationField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  // This path does not go through the button, so a disabled button does not stop it; submit() has
  // to check the form itself.
  connect(confirmationField_, &TextField::returnPressed, this, [this] { submit(); });
}

// A snapshot of the fields exactly as typed. Trimming is left to the checks and to submit(), so
// the user's text is not changed while typing.
ClubRegisterForm ClubRegisterScreen::form() const {
  return ClubRegisterForm{clubNameField_->text(), city_, emailField_->text(),
                          passwordField_->text(), confirmationField_->text()};
}

void ClubRegisterScreen::render() {
  const ClubRegisterForm current = form();
  // An empty hint does not mean a valid form: with no club name or city there is no hint, yet
  // isValid() is false and the button stays disabled. With both filled and a password of 7
  // characters, the hint names the minimum of 8.
  const QString hint = current.validationHint();
  // Most edits leave the hint as it was, and then the label is not touched.
  if (hintLabel_->text() != hint) {
    hintLabel_->setText(hint);
    hintLabel_->setAccessibleName(hint);
  }
  hintLabel_->setVisible(!hint.isEmpty());
  const bool busy = submission_.isBusy();
  // A registration whose answer was lost may have made the club: the same one is not sent
  // again, so a second press cannot make it twice.
  const bool maybeCreated =
      !busy && submission_.mayHaveBeenTaken() && sent_ && sameClub(*sent_, current);
  createButton_->setBusy(busy);
  // Suppose the answer for "Club Sur" was lost. With the same name and e-mail the button is
  // disabled; renaming it to "Club Sur 2" makes sameClub() false, and a valid form can be sent
  // again.
  createButton_->setEnabled(!busy && current.isValid() && !maybeCreated);
  // The warning replaces the submission's own error. It depends on the submission alone, so it
  // stays visible after the name is edited even though the button is enabled again. The text is
  // wrapped in an optional to give both branches the same type.
  errorPanel_->update(submission_.mayHaveBeenTaken() ? std::optional(maybeCreatedText)
                                                     : submission_.error());
  // While a submission runs, this link cannot take the user away from the page.
  haveAccountButton_->setEnabled(!busy);
}

void ClubRegisterScreen::submit() {
  const ClubRegisterForm current = form();
  // The same validity and same-club rules that render() applies to the button, needed again for
  // Enter in the last field.
  if (!current.isValid() ||
      (submission_.mayHaveBeenTaken() && sent_ && sameClub(*sent_, current))) {
    return;
  }
  // Stored before the start, so that a render caused by the submission already has a form to
  // compare with.
  sent_ = current;
  // The closure owns a copy of the form, so edits made while the call runs do not change what is
  // sent.
  submission_.start(this, ref().container(), [current](const WeakContainer &container) {
    // Reading the city without a check relies on isValid() above, which requires one. Name and
    // e-mail go trimmed, in the form in which isValid() judged them; the password goes untouched.
    return container.call(authControllerProvider, &AuthController::registerClub,
                          current.clubName.trimmed(), *current.city, current.email.trimmed(),
                          current.password);
  });
}

void ClubRegisterScreen::goToLogin() {
  // Outside a router there is nowhere to go, and the press does nothing.
  if (Router *router = Router::maybeOf(this)) {
    router->go(routes::login());
  }
}
