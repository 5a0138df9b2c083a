// The classes page's cancellation policy while the club's record is on its way, on the real
// panel against a fake service that holds the club's answer.
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_screen.h"
#include "screens/classes/plans_tab.h"
#include "screens/shell/verify_club_banner.h"
#include "shell/shell_fixture.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/refresh_action.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The classes page on its "Mensuales" tab, chosen as a person would; null when it did not open.
ClassesScreen *openPlans(ShellFixture &f) {
  f.fake.on(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1/class-membership-plans"))
      .reply(200, QJsonArray{});
  if (!f.start()) {
    return nullptr;
  }
  f.router().go(routes::classes());
  ClassesScreen *screen = nullptr;
  if (!waitUntil([&] {
        screen = qobject_cast<ClassesScreen *>(f.topPage());
        return screen && screen->tabs()->isVisible();
      })) {
    return nullptr;
  }
  QTabBar *tabs = screen->tabs();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ClassesScreen::plansIndex).center());
  return waitUntil([&] { return screen->plansTab()->isVisible(); }) ? screen : nullptr;
}

} // namespace

class TestCancellationPolicyLoading : public QObject {
  Q_OBJECT
private slots:
  // Nothing stands for the club's policy before the club is read, so saving cannot overwrite
  // it with a guess; once the club comes, its own hours are there to change.
  void thePolicyWaitsForTheClub() {
    ShellFixture::Options options;
    options.holdClub = true;
    options.clubFields = {{QStringLiteral("class_cancellation_hours"), 6}};
    ShellFixture f(options);
    ClassesScreen *screen = openPlans(f);
    QVERIFY(screen);
    PlansTab *plans = screen->plansTab();
    QTRY_COMPARE(f.fake.heldCount(), 1);
    QCOMPARE(plans->hoursField()->text(), QString());
    QVERIFY(!plans->hoursField()->isEnabled());
    QVERIFY(!plans->savePolicyButton()->isEnabled());

    f.fake.release();
    QTRY_COMPARE(plans->hoursField()->text(), QStringLiteral("6"));
    QVERIFY(plans->hoursField()->isEnabled());
    QVERIFY(plans->savePolicyButton()->isEnabled());
  }

  // F5 reads the club again: a changed policy reaches a field the person left alone, and hours
  // being typed are not replaced.
  void f5BringsAChangedPolicyUnlessItIsBeingTyped() {
    ShellFixture::Options options;
    options.clubFields = {{QStringLiteral("class_cancellation_hours"), 6}};
    ShellFixture f(options);
    ClassesScreen *screen = openPlans(f);
    QVERIFY(screen);
    PlansTab *plans = screen->plansTab();
    TextField *hours = plans->hoursField();
    QTRY_COMPARE(hours->text(), QStringLiteral("6"));

    const QString clubPath = QStringLiteral("/api/clubs/c-1");
    const auto pressF5 = [&](int hoursOnTheService, const QString &verification) {
      f.fake.on(QStringLiteral("GET"), clubPath)
          .reply(200, ShellFixture::clubJson(
                          verification,
                          {{QStringLiteral("class_cancellation_hours"), hoursOnTheService}}));
      const qsizetype reads = f.fake.requestsTo(QStringLiteral("GET"), clubPath).size();
      // F5 is the shortcut of the tab's own refresh, which only an active window takes: on a
      // busy machine the window may not be active yet when the test reaches here.
      hours->window()->activateWindow();
      QTRY_VERIFY(hours->window()->isActiveWindow());
      // F5 does nothing while the tab still loads (its "Actualizar" is off): the plans may
      // arrive after the club.
      QTRY_VERIFY(RefreshAction::of(screen) && RefreshAction::of(screen)->isEnabled());
      hours->lineEdit()->setFocus();
      QTest::keyClick(hours->lineEdit(), Qt::Key_F5);
      QTRY_VERIFY(f.fake.requestsTo(QStringLiteral("GET"), clubPath).size() > reads);
    };
    pressF5(12, QStringLiteral("verified"));
    QTRY_COMPARE(hours->text(), QStringLiteral("12"));
    QTRY_VERIFY(hours->isEnabled() && plans->savePolicyButton()->isEnabled());

    hours->lineEdit()->selectAll();
    QTest::keyClicks(hours->lineEdit(), QStringLiteral("30"));
    // The record read this time also says the club awaits approval: once the shell shows it,
    // the page has had the record too.
    pressF5(18, QStringLiteral("pending"));
    QTRY_VERIFY(f.shell()->findChild<VerifyClubBanner *>() != nullptr);
    screen->flushRender();
    QCOMPARE(hours->text(), QStringLiteral("30"));
    QVERIFY(plans->savePolicyButton()->isEnabled());
  }
};

QTEST_MAIN(TestCancellationPolicyLoading)
#include "test_cancellation_policy_loading.moc"
