/*
 * Builds the sign-in form and its three actions: signing in, going to registration and opening
 * WhatsApp. The button and Enter both lead to loginWithClubCredentials(), which hands copies of
 * the name and password to submission_; the submission's callback schedules a render. render()
 * then shows the busy state and at most one message, taken from the attempt or from the session
 * restore notice. No navigation follows a sign-in here. openWhatsApp() runs apart from
 * submission_, so it does not mark the sign-in button busy, and its failures go to a snack bar
 * instead of the error panel.
 */
#include "screens/auth/login_screen.h"

#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/auth_controller.h"
#include "providers/session_restore_notice.h"
#include "screens/auth/auth_form_frame.h"
#include "screens/auth/auth_routes.h"
#include "screens/auth/auth_style.h"
#include "screens/auth/club_animation.h"
#include "screens/auth/session_submission.h"
#include "screens/common/auth_error_panel.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>

namespace {

const QString launchFailedText = QStringLiteral("No se pudo abrir WhatsApp");

// Returns the wrapper, not the button: the wrapper is what must be added to the layout, while the
// caller keeps its own pointer to the button for texts and signals.
TapScale *withTapScale(QWidget *button, const QString &objectName) {
  auto *scale = new TapScale(button);
  scale->setObjectName(objectName);
  return scale;
}

} // namespace

LoginScreen::LoginScreen(QWidget *parent)
    : Screen(parent), submission_([this] { scheduleRender(); }) {
  setObjectName(QStringLiteral("loginScreen"));
  // render() uses loginButton_ and errorPanel_ without null checks, so the content is built before
  // any render.
  buildContent();
}

void LoginScreen::buildContent() {
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new AuthFormFrame(body());
  layout->addWidget(frame_);
  QVBoxLayout *column = frame_->column();

  // Created without a parent; adding it to the column gives it one. It may be the animation or the
  // brand mark, so nothing here depends on its type.
  column->addWidget(clubAnimation(), 0, Qt::AlignHCenter);
  column->addSpacing(theme::spacing::sm);
  auto *title = new QLabel(QStringLiteral("Korvel Club"));
  title->setObjectName(QStringLiteral("titleLabel"));
  title->setAlignment(Qt::AlignHCenter);
  setTextStyle(title, theme::TextStyle::headlineLarge);
  column->addWidget(title);
  column->addSpacing(theme::spacing::xs);
  auto *subtitle = new QLabel(QStringLiteral("Panel del club"));
  subtitle->setObjectName(QStringLiteral("subtitleLabel"));
  subtitle->setAlignment(Qt::AlignHCenter);
  setTextStyle(subtitle, theme::TextStyle::bodyLarge);
  setMuted(subtitle);
  column->addWidget(subtitle);
  column->addSpacing(auth_style::introGap);

  clubNameField_ = new TextField(QStringLiteral("Nombre del club"));
  clubNameField_->setObjectName(QStringLiteral("clubNameTextField"));
  clubNameField_->setAccessibleName(clubNameField_->label());
  clubNameField_->setLeadingIcon(QStringLiteral("storefront"));
  column->addWidget(clubNameField_);
  column->addSpacing(auth_style::fieldGap);

  passwordField_ = new TextField(QStringLiteral("Contraseña"));
  passwordField_->setObjectName(QStringLiteral("passwordTextField"));
  passwordField_->setAccessibleName(passwordField_->label());
  passwordField_->setLeadingIcon(QStringLiteral("lock_outline"));
  passwordField_->setPasswordToggle();
  column->addWidget(passwordField_);
  column->addSpacing(auth_style::passwordGap);

  // Enter in the name moves on to the password; Enter in the password signs in.
  connect(clubNameField_, &TextField::returnPressed, this,
          [this] { passwordField_->lineEdit()->setFocus(Qt::TabFocusReason); });
  connect(passwordField_, &TextField::returnPressed, this, [this] { loginWithClubCredentials(); });

  loginButton_ = filledButton(QStringLiteral("Ingresar"), QStringLiteral("loginButton"));
  loginButton_->setAccessibleName(loginButton_->text());
  // The button is not disabled for empty fields; the method it calls ignores such a press.
  connect(loginButton_, &QPushButton::clicked, this, [this] { loginWithClubCredentials(); });
  column->addWidget(withTapScale(loginButton_, QStringLiteral("loginTapScale")));

  // Placed right under the button, so a failure appears next to the action that caused it.
  errorPanel_ = new AuthErrorPanel();
  column->addSpacing(theme::spacing::md);
  column->addWidget(errorPanel_);
  column->addSpacing(theme::spacing::xxl);

  auto *divider = new QFrame();
  divider->setObjectName(QStringLiteral("dividerFrame"));
  divider->setProperty("divider", QStringLiteral("horizontal"));
  column->addWidget(divider);
  column->addSpacing(theme::spacing::lg);

  auto *question = new QLabel(QStringLiteral("¿Todavía no tenés tu club en la app?"));
  question->setObjectName(QStringLiteral("registerQuestionLabel"));
  question->setAlignment(Qt::AlignHCenter);
  question->setWordWrap(true);
  setTextStyle(question, theme::TextStyle::bodyMedium);
  setMuted(question);
  column->addWidget(question);
  column->addSpacing(theme::spacing::md);

  registerButton_ =
      outlinedButton(QStringLiteral("Registrar mi club"), QStringLiteral("registerClubButton"));
  registerButton_->setAccessibleName(registerButton_->text());
  registerButton_->setIconName(QStringLiteral("add_business"));
  connect(registerButton_, &QPushButton::clicked, this, [this] { goToRegister(); });
  column->addWidget(withTapScale(registerButton_, QStringLiteral("registerClubTapScale")));
  column->addSpacing(auth_style::titleGap);

  contactButton_ = textButton(QStringLiteral("Contactanos"), QStringLiteral("contactButton"));
  contactButton_->setAccessibleName(contactButton_->text());
  contactButton_->setIconName(QStringLiteral("chat_bubble_outline"));
  connect(contactButton_, &QPushButton::clicked, this, [this] { openWhatsApp(); });
  column->addWidget(withTapScale(contactButton_, QStringLiteral("contactTapScale")), 0,
                    Qt::AlignHCenter);

  // The inner line edits are named because they are what takes the keyboard focus. Qt needs both
  // widgets in the same window, so this comes after both fields are in the column.
  setTabOrder(clubNameField_->lineEdit(), passwordField_->lineEdit());
}

// Runs after changes of the submission and of the restore notice. Typing does not schedule it,
// since nothing shown here depends on the fields' text.
void LoginScreen::render() {
  // Set on each render, so the button also leaves the busy state when the submission ends with a
  // failure.
  loginButton_->setBusy(isBusy());
  // The attempt's own failure, when there is one, says more than why the last session was lost.
  const std::optional<QString> notice = ref().watch(sessionRestoreNoticeProvider);
  // With a notice and no error, the notice shows; a failed attempt replaces it, and it returns if
  // that error is cleared while the notice still stands. With neither, the panel gets an empty
  // optional.
  errorPanel_->update(submission_.error() ? submission_.error() : notice);
}

void LoginScreen::loginWithClubCredentials() {
  // A name made only of spaces becomes empty here and is refused below.
  const QString clubName = clubNameField_->text().trimmed();
  // The password goes exactly as typed: spaces around it may be part of it.
  const QString password = passwordField_->text();
  // Returns without a message: neither the error panel nor the busy state changes.
  if (clubName.isEmpty() || password.isEmpty()) {
    return;
  }
  // Enter in the password field does not start a second sign-in while one runs.
  submission_.start(this, ref().container(), [clubName, password](const WeakContainer &container) {
    // Works on the captured copies, so typing during the call does not alter the credentials being
    // sent.
    return container.call(authControllerProvider, &AuthController::loginWithClubCredentials,
                          clubName, password);
  });
}

// Opens the support chat outside the app. A missing launcher, a launch that reports false and a
// failed action all end in the same snack bar.
void LoginScreen::openWhatsApp() {
  const QUrl link = supportWhatsappLink();
  // The shared_ptr is copied into the action below, which therefore holds its own share of the
  // launcher.
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  const auto tellFailed = [this] {
    // The launch finishes later, when the user may already be on another page; a message about
    // this one would then be out of place.
    if (isVisible()) {
      showSnackBar(this, launchFailedText, theme::durations::snackBar);
    }
  };
  runAction(
      this,
      [launcher, link]() -> QCoro::Task<bool> {
        // Without a registered launcher the action still completes normally with false, so the
        // result handler reports it like a refused launch.
        if (!launcher) {
          co_return false;
        }
        QCoro::Task<bool> launching =
            launcher->launch(link, LinkLauncher::Mode::ExternalApplication);
        co_return co_await std::move(launching);
      },
      [tellFailed](bool opened) {
        // Success needs no message, as the other application is then what the user sees.
        if (!opened) {
          tellFailed();
        }
      },
      [tellFailed](const ActionFailure &) { tellFailed(); });
}

void LoginScreen::goToRegister() {
  // Without a router around the screen the press has no effect.
  if (Router *router = Router::maybeOf(this)) {
    router->go(routes::registerClub());
  }
}
