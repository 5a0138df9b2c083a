/*
 * Opens the registration page in a real window, types and clicks as a person would, and checks
 * both what the page shows and what the service receives. A test queues its answers on the fake
 * service first, then fills the form and submits it, and waits on the busy state, the session or
 * the held count before it looks at results. State changes reach the widgets when the page
 * renders, so flushRender() comes before a widget is compared. Widgets are looked up once in
 * open() and shared through guarded pointers, which go null when their page is destroyed.
 */
#include "core/platform/platform_registry.h"
#include "screens/auth/club_register_screen.h"
#include "screens/common/auth_error_panel.h"
#include "support/auth_screens_fixture.h"
#include "support/fake_service.h"
#include "support/fault_proxy.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/city_picker_field.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace {

// The path as the service sees it, so it includes the "/api" that also ends the address given to
// open().
const QString registerPath = QStringLiteral("/api/clubs/register");
// Compared with the whole text of the error panel, so a change of wording on the page has to be
// made here as well.
const QString maybeCreatedText =
    QStringLiteral("Puede que tu club ya se haya creado: probá iniciar sesión con su nombre y tu "
                   "contraseña antes de registrarlo de nuevo.");

// The form's inputs, in the order of the page.
struct Input {
  QString clubName;
  // False leaves the picker untouched; true makes fill() choose Neuquén.
  bool city = false;
  QString email;
  QString password;
  QString confirmation;
};

} // namespace

// Lets a QVariant carry an Input, which addColumn() and QFETCH need. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Input)

class TestClubRegisterScreen : public QObject {
  Q_OBJECT

private:
  // A service that takes the registrations behind a fault proxy, where a test needs them.
  std::unique_ptr<FakeService> behind_;
  // Forwards to the port of behind_. Declared between the service and the fixture, so the default
  // destruction order is also page, proxy, service.
  std::unique_ptr<FaultProxy> proxy_;
  std::unique_ptr<AuthScreensFixture> f_;

  // Found once the page is shown: a missing one fails the set-up, never a line of a test.
  QPointer<ClubRegisterScreen> screen_;
  // Keyed by the object name of the surrounding TextField; the value is the line edit inside it,
  // which takes the keys.
  QHash<QString, QPointer<QLineEdit>> edits_;
  QPointer<MaterialButton> create_;
  QPointer<MaterialButton> haveAccount_;
  QPointer<QLabel> hint_;
  QPointer<AuthErrorPanel> errorPanel_;

  ClubRegisterScreen *screen() const { return screen_; }
  // A name that open() did not store gives null, not a failed check, so a new field must be added
  // to the list in open() first.
  QLineEdit *edit(const char *name) const { return edits_.value(QString::fromLatin1(name)); }
  MaterialButton *createButton() const { return create_; }
  MaterialButton *haveAccountButton() const { return haveAccount_; }
  QLabel *hintLabel() const { return hint_; }
  AuthErrorPanel *errorPanel() const { return errorPanel_; }

  // Picks the city in the real city sheet, as a person does.
  void chooseCity(const QString &name) {
    FIND_CHILD(QLineEdit, cityEdit, f_->window, "cityLineEdit");
    FIND_CHILD(CityPickerField, picker, f_->window, "cityPickerField");
    QTest::mouseClick(cityEdit, Qt::LeftButton);
    QListView *list = nullptr;
    // Just after the click the list may be absent, hidden or still without rows. The lookup sits
    // inside the condition so that it is repeated on each try.
    QTRY_VERIFY((list = f_->child<QListView>("cityListView")) && list->isVisible() &&
                list->model()->rowCount() > 0);
    // Starts at the first row, which the wait above has made sure exists, and stops at one exact
    // hit.
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       name, 1, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // An item view takes its mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(found.first()).center());
    // The click is only a request: the choice counts once the picker itself reports the city.
    QTRY_COMPARE(picker->city(), std::optional<QString>(name));
  }

  // type() adds to the text a field already holds, so this expects a freshly opened form. The
  // final flush brings the hint and the button up to date with the last key.
  void fill(const Input &input) {
    type(edit("clubNameTextField"), input.clubName);
    if (input.city) {
      chooseCity(QStringLiteral("Neuquén"));
    }
    type(edit("emailTextField"), input.email);
    type(edit("passwordTextField"), input.password);
    type(edit("confirmationTextField"), input.confirmation);
    screen()->flushRender();
  }

  // The outer spaces matter: sendsTheForm() expects them gone from the name and the e-mail but
  // kept at the end of the password.
  void fillValid() {
    fill(Input{QStringLiteral(" Club Norte "), true, QStringLiteral(" ana@norte.example "),
               QStringLiteral("clave segura "), QStringLiteral("clave segura ")});
  }

  // The registration page; its sign-in calls go to `unauthedAddress` when given.
  void open(std::optional<QString> unauthedAddress = std::nullopt) {
    // The new fixture is complete before the assignment destroys the old one. A test that wants
    // the first page gone beforehand resets f_ itself.
    f_ = std::make_unique<AuthScreensFixture>(QStringLiteral("/register"), unauthedAddress);
    FIND_CHILD(ClubRegisterScreen, page, f_->window, "clubRegisterScreen");
    FIND_CHILD(MaterialButton, create, f_->window, "createClubButton");
    FIND_CHILD(MaterialButton, haveAccount, f_->window, "haveAccountButton");
    FIND_CHILD(QLabel, hint, f_->window, "validationHintLabel");
    FIND_CHILD(AuthErrorPanel, panel, f_->window, "errorPanelFrame");
    edits_.clear();
    // A failed check in this loop returns from open() alone, not from its caller. After init() the
    // framework skips the test; a test that calls open() itself must ask currentTestFailed().
    for (const char *name :
         {"clubNameTextField", "emailTextField", "passwordTextField", "confirmationTextField"}) {
      auto *field = f_->window->findChild<TextField *>(QString::fromLatin1(name));
      QVERIFY2(field, name);
      edits_.insert(QString::fromLatin1(name), field->lineEdit());
    }
    // Set after the lookups, so a missing widget leaves these pointers without a half-found page.
    screen_ = page;
    create_ = create;
    haveAccount_ = haveAccount;
    hint_ = hint;
    errorPanel_ = panel;
    page->flushRender();
  }

private slots:
  void initTestCase() {
    // Runs once, before the first init() builds a page. The set must contain Neuquén, the city
    // that chooseCity() is asked for.
    platform::registry().set<PlacesDataSet>(std::make_shared<TwoCitiesDataSet>());
  }
  void init() { open(); }
  void cleanup() {
    // The page goes first, while the proxy and the service it may be talking to still exist; then
    // the proxy, then the service behind it.
    f_.reset();
    proxy_.reset();
    behind_.reset();
  }

  void showsTheForm() {
    QVERIFY(f_->child<QWidget>("brandMark"));
    FIND_CHILD(QLabel, title, f_->window, "titleLabel");
    FIND_CHILD(TextField, email, f_->window, "emailTextField");
    QCOMPARE(title->text(), QStringLiteral("Registrá tu club"));
    QCOMPARE(email->supportingLabel()->text(),
             QStringLiteral("Te mandamos un link para verificarlo"));
    // An untouched form is invalid but not yet wrong: the button is off, and neither a hint nor an
    // error is shown.
    QVERIFY(!createButton()->isEnabled());
    QVERIFY(hintLabel()->isHidden());
    QVERIFY(errorPanel()->isHidden());
    // Each password field has its own eye.
    const QList<QToolButton *> eyes =
        f_->window->findChildren<QToolButton *>(QStringLiteral("passwordToggleButton"));
    // Both toggles have the same object name and are told apart by the order in which they are
    // found. The echo modes below confirm that the first belongs to the password.
    QCOMPARE(eyes.size(), 2);
    QTest::mouseClick(eyes.first(), Qt::LeftButton);
    QCOMPARE(edit("passwordTextField")->echoMode(), QLineEdit::Normal);
    QCOMPARE(edit("confirmationTextField")->echoMode(), QLineEdit::Password);
  }

  // The rows fix the order in which problems are named: nothing while the name, city or e-mail is
  // missing, then the e-mail, then a short password, then a mismatch. At most one hint is shown at
  // a time.
  void hintAndValidity_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("valid");
    const QString ok = QStringLiteral("ana@norte.example");
    const QString pw = QStringLiteral("12345678");
    const QString badEmail = QStringLiteral("Ingresá un email válido.");
    const QString shortPassword = QStringLiteral("La contraseña debe tener al menos 8 caracteres.");
    const QString mismatch = QStringLiteral("Las contraseñas no coinciden.");
    QTest::newRow("empty form") << Input{} << QString() << false;
    QTest::newRow("no name") << Input{QString(), true, ok, pw, pw} << QString() << false;
    // A name of spaces counts as missing, so the bad e-mail is not mentioned yet.
    QTest::newRow("name of spaces, bad e-mail")
        << Input{QStringLiteral("   "), true, QStringLiteral("ana"), pw, pw} << QString() << false;
    // The e-mail is bad and the password short, yet without a city the form stays silent.
    QTest::newRow("no city, bad e-mail")
        << Input{QStringLiteral("Norte"), false, QStringLiteral("ana"), QStringLiteral("123"),
                 QString()}
        << QString() << false;
    // Both the e-mail and the password are wrong; the e-mail is named first.
    QTest::newRow("no @ before a short password")
        << Input{QStringLiteral("Norte"), true, QStringLiteral("ana.norte.example"),
                 QStringLiteral("123"), QStringLiteral("123")}
        << badEmail << false;
    QTest::newRow("no dot") << Input{QStringLiteral("Norte"), true, QStringLiteral("ana@norte"), pw,
                                     pw}
                            << badEmail << false;
    QTest::newRow("empty e-mail") << Input{QStringLiteral("Norte"), true, QString(), pw, pw}
                                  << QString() << false;
    QTest::newRow("e-mail of spaces")
        << Input{QStringLiteral("Norte"), true, QStringLiteral("   "), pw, pw} << QString()
        << false;
    // The check asks for an @ and a dot anywhere. "a.na@norte" passes with its dot before the @,
    // while "ana@norte" above fails for having none.
    QTest::newRow("dot and @ in any order")
        << Input{QStringLiteral("Norte"), true, QStringLiteral("a.na@norte"), pw, pw} << QString()
        << true;
    QTest::newRow("7 characters") << Input{QStringLiteral("Norte"), true, ok,
                                           QStringLiteral("1234567"), QStringLiteral("1234567")}
                                  << shortPassword << false;
    QTest::newRow("8 characters") << Input{QStringLiteral("Norte"), true, ok, pw, pw} << QString()
                                  << true;
    // Length is counted in UTF-16 code units: each emoji takes two, so four of them make 4 x 2 = 8
    // and reach the minimum.
    QTest::newRow("8 code units in 4 characters")
        << Input{QStringLiteral("Norte"), true, ok, QStringLiteral("😀😀😀😀"), QStringLiteral("😀😀😀😀")}
        << QString() << true;
    // An empty confirmation blocks the form but is not called a mismatch.
    QTest::newRow("empty confirmation")
        << Input{QStringLiteral("Norte"), true, ok, pw, QString()} << QString() << false;
    QTest::newRow("different confirmation")
        << Input{QStringLiteral("Norte"), true, ok, pw, QStringLiteral("12345679")} << mismatch
        << false;
    // The passwords are compared as typed. Trimming either one would make this pair equal.
    QTest::newRow("trailing space missing in confirmation")
        << Input{QStringLiteral("Norte"), true, ok, QStringLiteral("12345678 "), pw} << mismatch
        << false;
    QTest::newRow("trailing space in both")
        << Input{QStringLiteral("Norte"), true, ok, QStringLiteral("12345678 "),
                 QStringLiteral("12345678 ")}
        << QString() << true;
    // An empty password is not reported as short, but a confirmation that differs from it is
    // already a mismatch.
    QTest::newRow("confirmation only")
        << Input{QStringLiteral("Norte"), true, ok, QString(), QStringLiteral("x")} << mismatch
        << false;
  }
  void hintAndValidity() {
    QFETCH(Input, input);
    QFETCH(QString, hint);
    QFETCH(bool, valid);
    fill(input);
    QCOMPARE(screen()->form().isValid(), valid);
    QCOMPARE(hintLabel()->text(), hint);
    QCOMPARE(hintLabel()->isVisible(), !hint.isEmpty());
    QCOMPARE(createButton()->isEnabled(), valid);
    // Enter in the confirmation submits only a valid form.
    f_->fake.on(QStringLiteral("POST"), registerPath).reply(200, AuthScreensFixture::tokenJson());
    // The answer is queued for invalid rows too, so a request sent by mistake would be answered
    // and counted.
    QTest::keyClick(edit("confirmationTextField"), Qt::Key_Return);
    screen()->flushRender();
    // Holds whether or not the answer has come, because the page stays busy after a successful
    // registration.
    QCOMPARE(screen()->isBusy(), valid);
    if (valid) {
      QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());
    }
    QCOMPARE(f_->fake.requestsTo(QStringLiteral("POST"), registerPath).size(), valid ? 1 : 0);
  }

  void sendsTheForm_data() {
    QTest::addColumn<bool>("withEnter");
    QTest::newRow("Crear mi club") << false;
    QTest::newRow("Enter in the confirmation") << true;
  }
  void sendsTheForm() {
    QFETCH(bool, withEnter);
    f_->fake.on(QStringLiteral("POST"), registerPath).reply(200, AuthScreensFixture::tokenJson());
    fillValid();
    QVERIFY(createButton()->isEnabled());
    if (withEnter) {
      QTest::keyClick(edit("confirmationTextField"), Qt::Key_Return);
    } else {
      QTest::mouseClick(createButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());
    const QList<RecordedRequest> sent = f_->fake.requestsTo(QStringLiteral("POST"), registerPath);
    QCOMPARE(sent.size(), 1);
    // The whole object is compared, so an extra member such as the confirmation would fail. The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(sent.first().jsonObject(),
             (QJsonObject{{QStringLiteral("club_name"), QStringLiteral("Club Norte")},
                          {QStringLiteral("city"), QStringLiteral("Neuquén")},
                          {QStringLiteral("owner_email"), QStringLiteral("ana@norte.example")},
                          {QStringLiteral("password"), QStringLiteral("clave segura ")}}));
    // Registered and signed in: the redirect rules move on, the page stays busy.
    screen()->flushRender();
    QVERIFY(screen()->isBusy());
    QVERIFY(errorPanel()->isHidden());
  }

  // The held answer freezes the page in its busy state long enough to look at it and to leave it.
  void busyKeepsOnlyTheBackArrow() {
    f_->fake.on(QStringLiteral("POST"), registerPath)
        .reply(200, AuthScreensFixture::tokenJson())
        .hold();
    fillValid();
    QTest::mouseClick(createButton(), Qt::LeftButton);
    screen()->flushRender();
    QVERIFY(screen()->isBusy());
    QVERIFY(createButton()->isBusy());
    QVERIFY(!createButton()->isEnabled());
    QVERIFY(!haveAccountButton()->isEnabled());
    // Sends nothing more; the count of one request at the end of the test proves it.
    QTest::keyClick(edit("confirmationTextField"), Qt::Key_Return);

    FIND_CHILD(QToolButton, back, f_->window, "backButton");
    QVERIFY(back->isEnabled());
    QCOMPARE(back->accessibleName(), QStringLiteral("Volver"));
    QTest::mouseClick(back, Qt::LeftButton);
    // The location changes within the click, while the sign-in page appears later and has to be
    // waited for.
    QCOMPARE(f_->router->location(), QStringLiteral("/login"));
    QTRY_VERIFY(f_->child<QWidget>("loginScreen"));
    // release() must not run before the request has arrived, or there would be no held answer to
    // let go.
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    f_->fake.release();
    // The registration finishes in the session even though its page has been left.
    QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());
    QCOMPARE(f_->fake.requestsTo(QStringLiteral("POST"), registerPath).size(), 1);
  }

  // A registration whose answer is lost after the service made the club may have made it: a
  // second press sends nothing, and the page says to try signing in first.
  void aRegistrationWhoseAnswerWasLostIsSentOnce_data() { lostAnswerRows(); }
  void aRegistrationWhoseAnswerWasLostIsSentOnce() {
    QFETCH(QByteArray, answer);
    // The service comes first because the proxy needs its port.
    behind_ = std::make_unique<FakeService>();
    behind_->on(QStringLiteral("POST"), registerPath).reply(200, AuthScreensFixture::tokenJson());
    proxy_ = std::make_unique<FaultProxy>(behind_->port());
    QVERIFY(proxy_->listenOnLoopback());
    proxy_->loseAnswer("POST", registerPath, answer);
    // init() has already opened a page on the default address; it is dropped and replaced by one
    // that goes through the proxy.
    f_.reset();
    open(proxy_->rootUrl() + QStringLiteral("/api"));
    QVERIFY(!QTest::currentTestFailed());
    fillValid();
    QTest::mouseClick(createButton(), Qt::LeftButton);
    QTRY_VERIFY(!screen()->isBusy());
    screen()->flushRender();
    QCOMPARE(errorPanel()->text(), maybeCreatedText);
    QVERIFY(!createButton()->isEnabled());
    // Both ways to submit are tried again, the button and Enter, since disabling the button alone
    // would not stop the key.
    QTest::mouseClick(createButton(), Qt::LeftButton);
    QTest::keyClick(edit("confirmationTextField"), Qt::Key_Return);
    screen()->flushRender();
    QVERIFY(!screen()->isBusy());
    // Counted at the service behind the proxy, so this is what was really delivered and not what
    // the page believes it sent.
    QCOMPARE(behind_->requestsTo(QStringLiteral("POST"), registerPath).size(), 1);
    QCOMPARE(f_->router->location(), QStringLiteral("/register"));
  }

  void haveAccountGoesToSignIn() {
    QTest::mouseClick(haveAccountButton(), Qt::LeftButton);
    QCOMPARE(f_->router->location(), QStringLiteral("/login"));
  }

  // Two answers are queued for the same path and are used in order: the first submission gets the
  // 409, the second the held 200.
  void failureShowsInTheFormUntilTheNextSubmission() {
    f_->fake.on(QStringLiteral("POST"), registerPath)
        .reply(409, QJsonObject{{QStringLiteral("detail"),
                                 QStringLiteral("Ya existe un club con ese nombre")}});
    f_->fake.on(QStringLiteral("POST"), registerPath)
        .reply(200, AuthScreensFixture::tokenJson())
        .hold();
    fillValid();
    QTest::mouseClick(createButton(), Qt::LeftButton);
    QTRY_VERIFY(!screen()->isBusy());
    screen()->flushRender();
    QVERIFY(errorPanel()->isVisible());
    QCOMPARE(errorPanel()->text(), QStringLiteral("Ya existe un club con ese nombre"));
    QCOMPARE(f_->snackBarText(), QString());
    // The field keeps its outer spaces; trimming applies to the request, not to what the person
    // sees.
    QCOMPARE(edit("clubNameTextField")->text(), QStringLiteral(" Club Norte "));
    FIND_CHILD(CityPickerField, picker, f_->window, "cityPickerField");
    QCOMPARE(picker->city(), std::optional<QString>(QStringLiteral("Neuquén")));
    QVERIFY(createButton()->isEnabled());
    QVERIFY(haveAccountButton()->isEnabled());

    // Editing keeps the panel; the next valid submission clears it.
    type(edit("clubNameTextField"), QStringLiteral("2"));
    screen()->flushRender();
    QVERIFY(errorPanel()->isVisible());
    QTest::mouseClick(createButton(), Qt::LeftButton);
    screen()->flushRender();
    // The second answer is still held here, so it is the submission that clears the panel and not
    // its success.
    QVERIFY(errorPanel()->isHidden());
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    f_->fake.release();
    QTRY_VERIFY(f_->session().hasValue() && f_->session().valueOrNull()->isSignedIn());
    const QList<RecordedRequest> sent = f_->fake.requestsTo(QStringLiteral("POST"), registerPath);
    QCOMPARE(sent.size(), 2);
    // The added "2" follows the trailing space of " Club Norte ", giving " Club Norte 2", which is
    // trimmed before it is sent.
    QCOMPARE(sent.last().jsonObject().value(QStringLiteral("club_name")).toString(),
             QStringLiteral("Club Norte 2"));
  }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestClubRegisterScreen)
#include "test_club_register_screen.moc"
