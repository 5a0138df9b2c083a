/*
 * Opens the sign-in page in a real window and checks its texts, its submissions, its errors, its
 * layout by width and its support link. makeFixture() builds the page and stores its widgets;
 * init() calls it before each test, and a test that needs another address calls it again. Answers
 * are queued on the fake service before the form is submitted, and a held answer keeps the page
 * busy while it is examined. As the page draws its state separately from changing it,
 * flushRender() comes before the widgets are compared.
 */
#include "core/config/public_links.h"
#include "screens/auth/auth_form_frame.h"
#include "screens/auth/login_screen.h"
#include "screens/common/auth_error_panel.h"
#include "support/auth_screens_fixture.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/card_frame.h"
#include "widgets/circular_progress.h"
#include "widgets/lottie_view.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <memory>

// Lets a test table carry the launcher's answer in a column. It stands outside the unnamed
// namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(FakeLinkLauncher::Answer)

namespace {

const QString loginPath = QStringLiteral("/api/auth/club-login");

} // namespace

class TestLoginScreen : public QObject {
  Q_OBJECT

private:
  // Holds the window under test. The pointers below do not own their widgets and go null once
  // these are destroyed.
  std::unique_ptr<AuthScreensFixture> f_;

  // Found once the page is shown: a missing one fails the set-up, never a line of a test.
  QPointer<LoginScreen> screen_;
  // The line edit inside the TextField, as that is what takes the keys and holds the echo mode.
  QPointer<QLineEdit> name_;
  QPointer<QLineEdit> password_;
  QPointer<MaterialButton> login_;
  QPointer<AuthErrorPanel> errorPanel_;

  LoginScreen *screen() const { return screen_; }
  QLineEdit *nameEdit() const { return name_; }
  QLineEdit *passwordEdit() const { return password_; }
  MaterialButton *loginButton() const { return login_; }
  AuthErrorPanel *errorPanel() const { return errorPanel_; }

  // No flush is needed before a click, unlike in the registration form: the button here is enabled
  // whatever the fields hold. Text is added to what a field already contains.
  void fill(const QString &name, const QString &password) {
    type(nameEdit(), name);
    type(passwordEdit(), password);
  }

  // Replaces the current page, if there is one, and refreshes the stored pointers. A failed check
  // returns from this method only, so a test that calls it must look at currentTestFailed() before
  // going on.
  void makeFixture(std::optional<QString> unauthedAddress = std::nullopt) {
    f_ = std::make_unique<AuthScreensFixture>(QStringLiteral("/login"), unauthedAddress);
    FIND_CHILD(LoginScreen, page, f_->window, "loginScreen");
    FIND_CHILD(TextField, name, f_->window, "clubNameTextField");
    FIND_CHILD(TextField, password, f_->window, "passwordTextField");
    FIND_CHILD(MaterialButton, login, f_->window, "loginButton");
    FIND_CHILD(AuthErrorPanel, panel, f_->window, "errorPanelFrame");
    // Stored after the lookups have succeeded, so the members describe one complete page.
    screen_ = page;
    name_ = name->lineEdit();
    password_ = password->lineEdit();
    login_ = login;
    errorPanel_ = panel;
    page->flushRender();
  }

private slots:
  void init() { makeFixture(); }
  void cleanup() { f_.reset(); }

  void showsTheBrandAndTheFields() {
    FIND_CHILD(LottieView, animation, f_->window, "clubAnimationView");
    FIND_CHILD(QLabel, title, f_->window, "titleLabel");
    FIND_CHILD(QLabel, subtitle, f_->window, "subtitleLabel");
    FIND_CHILD(QLabel, question, f_->window, "registerQuestionLabel");
    QVERIFY(animation->isValid());
    QCOMPARE(title->text(), QStringLiteral("Korvel Club"));
    QCOMPARE(subtitle->text(), QStringLiteral("Panel del club"));
    QCOMPARE(nameEdit()->accessibleName(), QStringLiteral("Nombre del club"));
    QCOMPARE(passwordEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(errorPanel()->isHidden());
    QCOMPARE(question->text(), QStringLiteral("¿Todavía no tenés tu club en la app?"));
  }

  // Unlike registration, this page leaves its button enabled for incomplete input and quietly
  // ignores the submission. The rows try both the click and Enter because either can submit.
  void incompleteInputSendsNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("withEnter");
    QTest::newRow("no name") << QString() << QStringLiteral("secreto") << false;
    // The name is trimmed before it is judged, so spaces alone count as no name.
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("secreto") << false;
    QTest::newRow("no password") << QStringLiteral("Los Pinos") << QString() << false;
    QTest::newRow("spaces only, Enter")
        << QStringLiteral("   ") << QStringLiteral("secreto") << true;
    QTest::newRow("no password, Enter") << QStringLiteral("Los Pinos") << QString() << true;
  }
  void incompleteInputSendsNothing() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, withEnter);
    fill(name, password);
    if (withEnter) {
      QTest::keyClick(passwordEdit(), Qt::Key_Return);
    } else {
      QTest::mouseClick(loginButton(), Qt::LeftButton);
    }
    screen()->flushRender();
    // The page turns busy as soon as it sends. Not being busy shows that no request is on its way,
    // which the empty list at the end could not show alone.
    QVERIFY(!screen()->isBusy());
    QVERIFY(loginButton()->isEnabled());
    QVERIFY(errorPanel()->isHidden());
    QCOMPARE(f_->snackBarText(), QString());
    QVERIFY(f_->fake.requestsTo(QStringLiteral("POST"), loginPath).isEmpty());
  }

  void sendsTrimmedNameAndPasswordAsTyped_data() {
    QTest::addColumn<bool>("withEnter");
    QTest::newRow("Ingresar") << false;
    QTest::newRow("Enter in the password") << true;
  }
  // The name loses its outer spaces but keeps the inner ones and its accents. The password keeps
  // the two spaces in front and the one behind, since they may be part of it.
  void sendsTrimmedNameAndPasswordAsTyped() {
    QFETCH(bool, withEnter);
    f_->fake.on(QStringLiteral("POST"), loginPath).reply(200, AuthScreensFixture::tokenJson());
    fill(QStringLiteral("  Club Ñandú Norte  "), QStringLiteral("  clave con espacios "));
    if (withEnter) {
      QTest::keyClick(passwordEdit(), Qt::Key_Return);
    } else {
      QTest::mouseClick(loginButton(), Qt::LeftButton);
    }
    // hasValue() is asked first because valueOrNull() is dereferenced right after it.
    QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());

    const QList<RecordedRequest> sent = f_->fake.requestsTo(QStringLiteral("POST"), loginPath);
    QCOMPARE(sent.size(), 1);
    // Comparing the whole object also rules out extra members in the request.
    QCOMPARE(sent.first().jsonObject(),
             (QJsonObject{{QStringLiteral("club_name"), QStringLiteral("Club Ñandú Norte")},
                          {QStringLiteral("password"), QStringLiteral("  clave con espacios ")}}));
    // Signed in: the redirect rules take over, so the page stays busy and shows no error.
    screen()->flushRender();
    QVERIFY(screen()->isBusy());
    QVERIFY(!loginButton()->isEnabled());
    QVERIFY(errorPanel()->isHidden());
  }

  // The held answer is a failure, so that it arrives after the person has moved on to registration
  // and has no form left to show it.
  void busyKeepsTheWayToRegistrationOpen() {
    f_->fake.on(QStringLiteral("POST"), loginPath)
        .reply(401,
               QJsonObject{{QStringLiteral("detail"), QStringLiteral("Credenciales inválidas")}})
        .hold();
    fill(QStringLiteral("Los Pinos"), QStringLiteral("secreto"));
    QTest::mouseClick(loginButton(), Qt::LeftButton);
    screen()->flushRender();
    QVERIFY(screen()->isBusy());
    QVERIFY(!loginButton()->isEnabled());
    QVERIFY(loginButton()->isBusy());
    QVERIFY(loginButton()->busyIndicator()->isVisible());
    // A second Enter while busy sends nothing more.
    QTest::keyClick(passwordEdit(), Qt::Key_Return);

    FIND_CHILD(MaterialButton, registerButton, f_->window, "registerClubButton");
    FIND_CHILD(MaterialButton, contact, f_->window, "contactButton");
    QVERIFY(registerButton->isEnabled());
    QVERIFY(contact->isEnabled());
    QTest::mouseClick(registerButton, Qt::LeftButton);
    // The router moves within the click; the registration page itself is created later, hence the
    // wait below.
    QCOMPARE(f_->router->location(), QStringLiteral("/register"));
    QTRY_VERIFY(f_->child<QWidget>("clubRegisterScreen"));

    // The answer reaches a page that is gone: the session takes it, nothing else happens.
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    // Releasing is useful only after the request has arrived, which the wait above makes sure of.
    f_->fake.release();
    QTRY_VERIFY(f_->session().hasError());
    // The old page may outlive the change of location for a while, so its disappearance is waited
    // for.
    QTRY_VERIFY(!f_->child<LoginScreen>("loginScreen"));
    // Counts the click and the extra Enter together: one request in all.
    QCOMPARE(f_->fake.requestsTo(QStringLiteral("POST"), loginPath).size(), 1);
  }

  // For the unreachable row the status and the answer are fillers; no service is there to send
  // them.
  void failureShowsInTheForm_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("401 with detail")
        << 401
        << QJsonObject{{QStringLiteral("detail"), QStringLiteral("Club o contraseña incorrectos")}}
        << false << QStringLiteral("Club o contraseña incorrectos");
    // The service's text must appear letter by letter, tags included.
    QTest::newRow("detail with markup stays text")
        << 400 << QJsonObject{{QStringLiteral("detail"), QStringLiteral("<b>Club</b> bloqueado")}}
        << false << QStringLiteral("<b>Club</b> bloqueado");
    QTest::newRow("401 without detail")
        << 401 << QJsonObject{} << false << QStringLiteral("Error del servidor, intentá de nuevo");
    // Only "detail" is shown to the person. A "message" is passed over for the general text, as is
    // an answer with neither.
    QTest::newRow("500 with a message only")
        << 500 << QJsonObject{{QStringLiteral("message"), QStringLiteral("boom")}} << false
        << QStringLiteral("Error del servidor, intentá de nuevo");
    QTest::newRow("unreachable server")
        << 0 << QJsonObject{} << true << QStringLiteral("No se pudo conectar con el servidor");
  }
  void failureShowsInTheForm() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(bool, unreachable);
    QFETCH(QString, shown);
    if (unreachable) {
      // Nothing listens on this port, so the attempt ends without any HTTP status. The page from
      // init() is replaced by one that calls this address.
      makeFixture(QStringLiteral("http://127.0.0.1:%1/api").arg(FakeService::closedPort()));
      // Without this return the test would go on with pointers that makeFixture() had not filled.
      if (QTest::currentTestFailed()) {
        return;
      }
    } else {
      f_->fake.on(QStringLiteral("POST"), loginPath).reply(status, answer);
    }
    fill(QStringLiteral("Los Pinos"), QStringLiteral("secreto"));
    QTest::mouseClick(loginButton(), Qt::LeftButton);

    QTRY_VERIFY(!screen()->isBusy());
    screen()->flushRender();
    QVERIFY(errorPanel()->isVisible());
    QCOMPARE(errorPanel()->text(), shown);
    FIND_CHILD(QLabel, errorLabel, f_->window, "errorPanelLabel");
    // A QLabel detects rich text by default and would draw the markup row in bold; plain text
    // makes the tags visible.
    QCOMPARE(errorLabel->textFormat(), Qt::PlainText);
    QVERIFY(loginButton()->isEnabled());
    // Never a transient message, and the fields keep what was typed.
    QCOMPARE(f_->snackBarText(), QString());
    QCOMPARE(nameEdit()->text(), QStringLiteral("Los Pinos"));
    QCOMPARE(passwordEdit()->text(), QStringLiteral("secreto"));

    // Typing does not clear the panel; only the next submission does.
    type(passwordEdit(), QStringLiteral("2"));
    // Draws whatever the typing changed, so a panel that was about to be hidden would be hidden by
    // now.
    screen()->flushRender();
    QVERIFY(errorPanel()->isVisible());
  }

  // The first submission gets the 401 and the second the held 200, in the order in which they are
  // queued.
  void nextSubmissionClearsTheError() {
    f_->fake.on(QStringLiteral("POST"), loginPath)
        .reply(401,
               QJsonObject{{QStringLiteral("detail"), QStringLiteral("Contraseña incorrecta")}});
    f_->fake.on(QStringLiteral("POST"), loginPath)
        .reply(200, AuthScreensFixture::tokenJson())
        .hold();
    fill(QStringLiteral("Los Pinos"), QStringLiteral("secreto"));
    QTest::mouseClick(loginButton(), Qt::LeftButton);
    QTRY_VERIFY(screen()->error().has_value());
    // The failure re-enables the button when it is drawn, not when it is recorded.
    screen()->flushRender();
    QVERIFY(loginButton()->isEnabled());
    // A click on a disabled button does nothing, so this relies on the flush above having enabled
    // it again.
    QTest::mouseClick(loginButton(), Qt::LeftButton);
    screen()->flushRender();
    QVERIFY(screen()->isBusy());
    // Checked while the second answer is held: the panel goes when the form is sent, not when it
    // succeeds.
    QVERIFY(errorPanel()->isHidden());
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    f_->fake.release();
    QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());
  }

  // The switch lies between 699 and 700; the other two rows are a usual narrow and a usual wide
  // window.
  void cardFromSevenHundredWide_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("card");
    QTest::newRow("699") << 699 << false;
    QTest::newRow("700") << 700 << true;
    QTest::newRow("1280") << 1280 << true;
    QTest::newRow("420") << 420 << false;
  }
  void cardFromSevenHundredWide() {
    QFETCH(int, windowWidth);
    QFETCH(bool, card);
    f_->window->resize(windowWidth, 720);
    AuthFormFrame *frame = screen()->frame();
    // The resize reaches the layout through events, so the new state is waited for.
    QTRY_COMPARE(frame->showsCard(), card);
    // The card widget is there in both layouts; its border is what makes it look like a card.
    QTRY_COMPARE(frame->card()->metrics().borderWidth > 0, card);
    // The column never grows past 440, card or not.
    QTRY_VERIFY(frame->card()->contentsRect().width() <= AuthFormFrame::columnMaxWidth);
    // Narrower windows give it the whole width but the page's side padding.
    const int padding = windowWidth < 700 ? 16 : 24;
    const QMargins room = frame->card()->contentsMargins();
    // At 420 the width is 420 - 2 x 16 = 388, less the card's own margins. At 1280 it is 1280 - 2
    // x 24 = 1232 less the margins, so the maximum of 440 applies.
    QCOMPARE(frame->card()->contentsRect().width(),
             qMin(AuthFormFrame::columnMaxWidth,
                  windowWidth - 2 * padding - room.left() - room.right()));
  }

  void contactOpensTheSupportChat_data() {
    QTest::addColumn<FakeLinkLauncher::Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << FakeLinkLauncher::Answer::opened << QString();
    QTest::newRow("refused") << FakeLinkLauncher::Answer::refused
                             << QStringLiteral("No se pudo abrir WhatsApp");
    // An exception from the launcher must end in the same message as a refusal and not escape the
    // click.
    QTest::newRow("launcher throws")
        << FakeLinkLauncher::Answer::throws << QStringLiteral("No se pudo abrir WhatsApp");
  }
  void contactOpensTheSupportChat() {
    QFETCH(FakeLinkLauncher::Answer, answer);
    QFETCH(QString, message);
    // Set on the launcher of the open page, before the click that makes use of it.
    f_->launcher->answer = answer;
    FIND_CHILD(MaterialButton, contact, f_->window, "contactButton");
    QTest::mouseClick(contact, Qt::LeftButton);
    QTRY_COMPARE(f_->launcher->urls.size(), 1);
    QCOMPARE(f_->launcher->urls.first(), supportWhatsappLink());
    QVERIFY(!f_->launcher->urls.first().hasQuery());
    QCOMPARE(f_->launcher->modes.first(), LinkLauncher::Mode::ExternalApplication);
    // The message follows the launcher's reply and may come after the address was recorded. A
    // successful opening leaves the snack bar empty.
    QTRY_COMPARE(f_->snackBarText(), message);
  }
};

// Provides the QApplication that the window needs; the moc include completes the Q_OBJECT class
// defined above it.
QTEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"
