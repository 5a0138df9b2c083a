// The creation of a club on the real panel against the stand-in, by an account that manages
// no club yet (the demo club's coach).
#include "core/router/router.h"
#include "screens/onboarding/club_setup_screen.h"
#include "support/opened_screen.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/city_picker_field.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

namespace {

// "METHOD path" of the panel's requests under /api, without the probes and the day view.
QStringList setupCalls(const QJsonArray &requests) {
  QStringList calls;
  for (const QJsonValue &request : requests) {
    const QString method = request[QStringLiteral("method")].toString();
    const QString path = request[QStringLiteral("path")].toString();
    // The slash count tells a club's own record from the paths below it: "/api/clubs/7" has three
    // slashes and passes, while "/api/clubs/7/staff" has four and is left out.
    if ((method == QLatin1String("POST") && path == QLatin1String("/api/clubs")) ||
        path.endsWith(QStringLiteral("/onboarding")) ||
        path == QLatin1String("/api/auth/me/club-roles") ||
        (method == QLatin1String("GET") && path.startsWith(QStringLiteral("/api/clubs/")) &&
         path.count(QLatin1Char('/')) == 3)) {
      calls << method + QLatin1Char(' ') + path;
    }
  }
  return calls;
}

} // namespace

class TestClubSetupScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinProcess> standin_;

  // Gives back an empty panel when signing in fails or another page than the setup is on top. A
  // failed QVERIFY returns without a value, which this return type rules out, so the callers check
  // the result themselves.
  OpenedScreen openSetup() {
    OpenedScreen panel = startSignedIn(*standin_, DemoUser::coach);
    if (!panel || !panel.screenAs<ClubSetupScreen>()) {
      return {};
    }
    return panel;
  }

  // A failed check in here leaves this helper but not the test that called it, so both tests
  // verify the screen before they come here.
  static void fillClubPage(ClubSetupScreen *screen, const QString &password,
                           const QString &confirmation) {
    QVERIFY(screen);
    FIND_CHILD(TextField, name, screen, "clubNameTextField");
    FIND_CHILD(TextField, passwordField, screen, "passwordTextField");
    FIND_CHILD(TextField, confirmationField, screen, "confirmPasswordTextField");
    FIND_CHILD(CityPickerField, city, screen);
    // The name is typed with blanks around it in each run, so a page that should be accepted must
    // cope with them.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("  Padel Sur "));
    QTest::keyClicks(passwordField->lineEdit(), password);
    QTest::keyClicks(confirmationField->lineEdit(), confirmation);
    city->setCity(QStringLiteral("Rosario"));
  }

  static void clickPrimary(ClubSetupScreen *screen) {
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, primary, screen, "primaryButton");
    QTest::mouseClick(primary, Qt::LeftButton);
  }

private slots:
  // Runs before each data row as well, so a club created or a failure set up in one row is gone in
  // the next.
  void init() {
    standin_ = std::make_unique<StandinProcess>();
    QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
  }
  void cleanup() { standin_.reset(); }

  void anInvalidClubPageStaysPut_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    // The page index expected after the click: 0 when the form must stay, 1 when it may go on.
    QTest::addColumn<int>("page");
    // Both entries are equal, so nothing but the length of five can hold this page back.
    QTest::newRow("five characters") << "clave"
                                     << "clave" << 0;
    QTest::newRow("trailing blank") << "clave12"
                                    << "clave12 " << 0;
    QTest::newRow("one character differs") << "clave12"
                                           << "clave13" << 0;
    // Seven characters with the blanks, five without them: trimmed, this would be the "clave" that
    // the first row refuses.
    QTest::newRow("valid, blanks count") << " clave "
                                         << " clave " << 1;
  }
  void anInvalidClubPageStaysPut() {
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(int, page);
    auto panel = openSetup();
    QVERIFY(panel);
    auto *screen = qobject_cast<ClubSetupScreen *>(panel->topPage());
    QVERIFY(screen);
    FIND_CHILD(QLabel, step, screen, "stepLabel");
    FIND_CHILD(QWidget, errorPanel, screen, "setupErrorPanel");
    fillClubPage(screen, password, confirmation);
    clickPrimary(screen);
    QTRY_COMPARE(screen->currentPage(), page);
    QVERIFY(!screen->showsError());
    // The label counts from one and the page index from zero, so page 0 reads "Paso 1 de 3".
    QTRY_COMPARE(step->text(), QStringLiteral("Paso %1 de 3").arg(page + 1));
    QVERIFY(!errorPanel->isVisible());
  }

  void theClubIsCreatedOnceAndTheStepsRunInOrder_data() {
    QTest::addColumn<bool>("failOnboardingOnce");
    QTest::newRow("straight") << false;
    QTest::newRow("retried after a failure") << true;
  }
  void theClubIsCreatedOnceAndTheStepsRunInOrder() {
    QFETCH(bool, failOnboardingOnce);
    if (failOnboardingOnce) {
      // Limited to PUT and to one answer: the POST that creates the club and the reads still
      // succeed, and so does the second try. The wildcard stands for the id, which is not known
      // before the club exists.
      QVERIFY(standin_->fail(QStringLiteral("/api/clubs/*"), 500,
                             QJsonObject{{QStringLiteral("detail"),
                                          QStringLiteral("No pudimos guardar el modo de cobro")}},
                             QStringLiteral("PUT"), 1));
    }
    auto panel = openSetup();
    QVERIFY(panel);
    // Signing in has already made requests; without this they would mix with the wizard's in the
    // order checked below.
    QVERIFY(standin_->clearRequests());
    QStringList visited{panel->router().location()};
    QObject::connect(&panel->router(), &Router::locationChanged, panel->window(),
                     [&visited](const QString &location) { visited << location; });
    auto *screen = qobject_cast<ClubSetupScreen *>(panel->topPage());
    QVERIFY(screen);
    fillClubPage(screen, QStringLiteral("secreta1"), QStringLiteral("secreta1"));
    clickPrimary(screen);
    QTRY_COMPARE(screen->currentPage(), 1);
    clickPrimary(screen);
    QTRY_COMPARE(screen->currentPage(), 2);
    clickPrimary(screen);
    if (failOnboardingOnce) {
      FIND_CHILD(QLabel, error, screen, "setupErrorLabel");
      FIND_CHILD(MaterialButton, primary, screen, "primaryButton");
      QTRY_COMPARE(error->text(), QStringLiteral("No pudimos guardar el modo de cobro"));
      // The failed try has to be over before the button is pressed again, and the form must still
      // be on its last page.
      QTRY_VERIFY(!primary->isBusy());
      QCOMPARE(screen->currentPage(), 2);
      clickPrimary(screen);
    }
    QTRY_COMPARE_WITH_TIMEOUT(panel->router().location(), QStringLiteral("/today"), 10000);
    const QStringList calls = setupCalls(standin_->requests());
    // Holds for the retried row too: the second try must go on with the club that the first one
    // created.
    QCOMPARE(calls.count(QStringLiteral("POST /api/clubs")), 1);
    const QStringList onboarding = calls.filter(QStringLiteral("/onboarding"));
    QCOMPARE(onboarding.size(), failOnboardingOnce ? 2 : 1);
    // Split at the slashes, "PUT /api/clubs/7/onboarding" gives "PUT ", "api", "clubs", "7" and
    // "onboarding", so field 3 is the id.
    const QString clubId = onboarding.first().section(QLatin1Char('/'), 3, 3);
    QVERIFY(!clubId.isEmpty());
    // Club, onboarding, roles, then the new club's record: never the other way round.
    const int created = int(calls.indexOf(QStringLiteral("POST /api/clubs")));
    // The last PUT is the one that succeeded when there were two. The searches after it start from
    // the previous hit, so earlier reads of the roles do not count, and a call that never came
    // gives -1 and breaks the chain of comparisons.
    const int onboarded = int(calls.lastIndexOf(QStringLiteral("PUT /api/clubs/") + clubId +
                                                QStringLiteral("/onboarding")));
    const int roles = int(calls.indexOf(QStringLiteral("GET /api/auth/me/club-roles"), onboarded));
    const int record = int(calls.indexOf(QStringLiteral("GET /api/clubs/") + clubId, roles));
    QVERIFY2(created < onboarded && onboarded < roles && roles < record,
             qPrintable(calls.join(", ")));
    QCOMPARE(panel->storage->values.value(QStringLiteral("club_selected_club_id")), clubId);
    // No bounce through the wizard of an unfinished club.
    QVERIFY2(!visited.contains(QStringLiteral("/onboarding?club=1")),
             qPrintable(visited.join(", ")));
    QCOMPARE(visited.last(), QStringLiteral("/today"));
  }
};

// The test class is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestClubSetupScreen)
#include "test_club_setup_screen.moc"
