// The day view on the real panel against the stand-in's demo club: the greeting, the top bar
// by width, a booking cancelled elsewhere, and what each refresh pass asks the service for.
#include "core/router/router.h"
#include "core/ui/clock.h"
#include "screens/today/today_screen.h"
#include "support/standin_panel.h"
#include "support/standin_process.h"
#include "widgets/app_bar.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

const QString adminEmail = QStringLiteral("admin@clubdemo.com.ar");
const QString api = QStringLiteral("/api/clubs/club-demo");

// The paths of the GET requests the stand-in saw, without their queries.
QStringList fetched(StandinProcess &standin) {
  QStringList paths;
  for (const QJsonValue &request : standin.requests())
    if (request[QStringLiteral("method")].toString() == QStringLiteral("GET"))
      paths << request[QStringLiteral("path")].toString().section(QLatin1Char('?'), 0, 0);
  return paths;
}

bool fetchedAny(StandinProcess &standin, const QString &prefix) {
  const QStringList seen = fetched(standin);
  for (const QString &path : seen)
    if (path.startsWith(prefix))
      return true;
  return false;
}

} // namespace

class TodayStandinTest : public QObject {
  Q_OBJECT

private slots:
  void theDeskSeesItsDay() {
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    const QDate day = QDate::currentDate().addDays(7);
    PinnedClock clock(QDateTime(day, QTime(17, 0)));
    const std::optional<QJsonObject> token = standin.signIn(adminEmail);
    QVERIFY(token);
    const QString access = token->value(QStringLiteral("access_token")).toString();
    // Ana's booking at 18:00 on the first court, made at the desk.
    const StandinReply made = standin.client().sendJson(
        "POST", QStringLiteral("/api") + QStringLiteral("/clubs/club-demo/bookings/manual"),
        QJsonObject{{QStringLiteral("court_id"), QStringLiteral("club-demo-court-1")},
                    {QStringLiteral("starts_at"),
                     QDateTime(day, QTime(18, 0)).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("ends_at"),
                     QDateTime(day, QTime(19, 30)).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("external_customer_name"), QStringLiteral("Ana")}},
        access);
    QVERIFY2(made.status == 201, made.body.constData());
    const QString bookingId = made.object().value(QStringLiteral("id")).toString();
    QVERIFY(!bookingId.isEmpty());

    StandinPanel panel(standin);
    QVERIFY(panel.signedInAs(adminEmail));
    panel.start(1280, 720);
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/today"), 10000);
    TodayScreen *screen = nullptr;
    QTRY_VERIFY((screen = panel.window()->findChild<TodayScreen *>()) != nullptr);
    auto *greeting = screen->findChild<QLabel *>(QStringLiteral("todayGreeting"));
    QTRY_VERIFY_WITH_TIMEOUT(greeting->text().startsWith(QStringLiteral("Hola, ")) &&
                                 greeting->text() != QStringLiteral("Hola, tu club 👋"),
                             10000);
    QVERIFY(greeting->text().endsWith(QStringLiteral(" 👋")));
    auto *topBar = screen->findChild<AppBar *>(QStringLiteral("todayTopBar"));
    QVERIFY(!topBar->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(screen->bookingsSeenFor(), std::optional<QDate>(day), 10000);
    if (const QByteArray dir = qgetenv("TODAY_SCREENSHOT_DIR"); !dir.isEmpty())
      panel.window()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/today.png"));

    // Cancelled elsewhere between two ticks: one red message, once.
    const StandinReply cancelled = standin.client().sendJson(
        "POST", api + QStringLiteral("/bookings/") + bookingId + QStringLiteral("/cancel"),
        QJsonObject{}, access);
    QVERIFY2(cancelled.status / 100 == 2, cancelled.body.constData());
    SnackBarHost *host = nullptr;
    screen->setTickInterval(50);
    QTRY_VERIFY_WITH_TIMEOUT(
        (host = SnackBarHost::of(screen, false)) != nullptr && host->isShowing(), 10000);
    QCOMPARE(host->currentText(),
             QStringLiteral("Se canceló una reserva de hoy: Cancha 1 18:00 · Ana"));
    QCOMPARE(host->property("tone").toString(), QStringLiteral("error"));
    QSignalSpy ticks(screen, &TodayScreen::ticked);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 10000);
    QVERIFY(host->pendingTexts().isEmpty());
    screen->setTickInterval(TodayScreen::tickIntervalMs);

    // By hand: waiting until the day's bookings, revenue and open tabs are in.
    QSignalSpy finished(screen, &TodayScreen::refreshFinished);
    panel.window()->resize(1099, 720);
    QTRY_VERIFY(topBar->isVisible());
    topBar->findChild<QToolButton *>(QStringLiteral("todayRefreshButton"))->click();
    QVERIFY(screen->isRefreshing());
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 10000);
    QVERIFY(!screen->isRefreshing());
    panel.window()->resize(1100, 720);
    QTRY_VERIFY(!topBar->isVisible());

    // Another section of the shell on screen: ticks reload nothing and do not count.
    const int counted = screen->countedTicks();
    panel.router().go(QStringLiteral("/dashboard/bookings"));
    QTRY_VERIFY(!screen->isVisible());
    QVERIFY(standin.clearRequests());
    QSignalSpy hiddenTicks(screen, &TodayScreen::ticked);
    screen->setTickInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(hiddenTicks.size() >= 5, 10000);
    screen->setTickInterval(TodayScreen::tickIntervalMs);
    QCOMPARE(screen->countedTicks(), counted);
    for (const QVariantList &tick : std::as_const(hiddenTicks))
      QVERIFY(!tick.first().toBool());
    QVERIFY(!fetchedAny(standin, api + QStringLiteral("/transfer-activity")));
    QVERIFY(!fetchedAny(standin, api + QStringLiteral("/tabs")));
    standin.stop();
  }
};

QTEST_MAIN(TodayStandinTest)
#include "test_today_standin.moc"
