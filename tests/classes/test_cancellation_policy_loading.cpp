// The classes page's cancellation policy while the club's record is on its way, on the real
// panel against a fake service that holds the club's answer.
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_screen.h"
#include "screens/classes/plans_tab.h"
#include "shell/shell_fixture.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QTabBar>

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
    f.fake.on(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1/class-membership-plans"))
        .reply(200, QJsonArray{});
    QVERIFY(f.start());
    f.router().go(routes::classes());
    ClassesScreen *screen = nullptr;
    QTRY_VERIFY((screen = qobject_cast<ClassesScreen *>(f.topPage())) != nullptr);
    QTabBar *tabs = screen->tabs();
    QTRY_VERIFY(tabs->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ClassesScreen::plansIndex).center());
    PlansTab *plans = screen->plansTab();
    QTRY_VERIFY(plans->isVisible());
    QTRY_COMPARE(f.fake.heldCount(), 1);
    QCOMPARE(plans->hoursField()->text(), QString());
    QVERIFY(!plans->hoursField()->isEnabled());
    QVERIFY(!plans->savePolicyButton()->isEnabled());

    f.fake.release();
    QTRY_COMPARE(plans->hoursField()->text(), QStringLiteral("6"));
    QVERIFY(plans->hoursField()->isEnabled());
    QVERIFY(plans->savePolicyButton()->isEnabled());
  }
};

QTEST_MAIN(TestCancellationPolicyLoading)
#include "test_cancellation_policy_loading.moc"
