// The opening hours page on the real panel against the stand-in's demo club.
#include "core/router/router.h"
#include "court_setup_fixture.h"
#include "screens/common/schedule_day_card.h"
#include "screens/schedule/schedule_routes.h"
#include "screens/schedule/schedule_screen.h"
#include "support/fault_proxy.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"

#include <QJsonArray>
#include <QLabel>
#include <QMap>
#include <QSet>

using namespace court_setup;

namespace {

// Used three ways: as the address storeWeek writes to, as the filter on the recorded requests, and
// as the match for injected faults. A path the page doesn't request would leave the faults unused
// and the counts at zero.
const QString schedulePath = clubPath + QStringLiteral("/schedule");

// Builds one day as the service's JSON has it. Day 0 is Monday and 6 is Sunday, the same order as
// the cards on the page. The times are plain text, so a test can also store hours that can't be
// read.
QJsonObject row(int day, const QString &open, const QString &close, bool isOpen = true) {
  return {{QStringLiteral("day_of_week"), day},
          {QStringLiteral("open_time"), open},
          {QStringLiteral("close_time"), close},
          {QStringLiteral("is_open"), isOpen}};
}

// A missing label comes back as a marker text, so the comparison fails with a readable message and
// no null is dereferenced.
QString chipText(TimeChip *chip) {
  auto *text = chip->findChild<QLabel *>(QStringLiteral("timeChipText"));
  return text ? text->text() : QStringLiteral("(no timeChipText)");
}

} // namespace

class TestScheduleScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Stores a week on the stand-in as another device of the club would.
  void storeWeek(const QJsonArray &rows) {
    // This PUT uses the same path as the page's save, so a test that counts saves after calling
    // this has to clear the recorded requests first.
    const StandinReply answer =
        standin_.send("PUT", schedulePath, QJsonObject{{QStringLiteral("schedules"), rows}});
    // The answer's body is the failure message, so a refused week says why. A failed check leaves
    // only this helper, not the test that called it.
    QVERIFY2(answer.status == 200, answer.body.constData());
  }

  // Waits for the page and then for seven days in it, up to five seconds. Null means that one of
  // the two never came, so callers check the result before touching the cards.
  static ScheduleScreen *openSchedule(StandinPanel &panel) {
    auto *screen = waitForPage<ScheduleScreen>(panel);
    if (!screen || !waitUntil([&] { return screen->days().size() == 7; }, 5000)) {
      return nullptr;
    }
    return screen;
  }

  // Returns right after the click. The outcome arrives later, so callers wait for a snack bar text
  // or a recorded request.
  static void clickSave(ScheduleScreen *screen) {
    FIND_CHILD(MaterialButton, save, screen, "saveScheduleButton");
    QTest::mouseClick(save, Qt::LeftButton);
  }

private slots:
  // Runs before each test and each data row, so no stored week or injected failure passes from one
  // to the next.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.process.reset(); }

  void theStoredWeekIsShownAndSavedWhole() {
    // Monday at half past, Tuesday's row without "is_open", Sunday closed; the others are the
    // demo club's own.
    QJsonObject tuesday = row(1, QStringLiteral("10:00"), QStringLiteral("20:00"));
    // The key is absent here, not false. The page has to read that as an open day, and the save
    // below has to send "is_open" as true.
    tuesday.remove(QStringLiteral("is_open"));
    storeWeek({row(0, QStringLiteral("08:30"), QStringLiteral("22:15")), tuesday,
               row(2, QStringLiteral("08:00"), QStringLiteral("23:00")),
               row(3, QStringLiteral("08:00"), QStringLiteral("23:00")),
               row(4, QStringLiteral("08:00"), QStringLiteral("23:00")),
               row(5, QStringLiteral("09:00"), QStringLiteral("23:00")),
               row(6, QStringLiteral("09:00"), QStringLiteral("21:00"), false)});
    // Drops the PUT made by storeWeek. It comes before the panel opens, so the counts below hold
    // the page's own requests: one PUT, and a GET for the opening plus one after the save.
    standin_.process->clearRequests();
    auto panel = openScreen(*standin_, routes::schedule());
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    ScheduleDayCard *monday = screen->cards().at(0);
    // The first check retries while the cards fill; the plain checks after it rely on the whole
    // week being there by then.
    QTRY_COMPARE(chipText(monday->openingChip()), QStringLiteral("08:30"));
    QCOMPARE(chipText(monday->closingChip()), QStringLiteral("22:15"));
    QVERIFY(screen->cards().at(1)->openSwitch()->isChecked());
    ScheduleDayCard *sunday = screen->cards().at(6);
    QVERIFY(!sunday->openSwitch()->isChecked());
    // isVisible() is true only when the parents are visible too, so this also needs the page to be
    // on screen. A closed day shows the label and hides its opening time.
    QVERIFY(sunday->closedLabel()->isVisible());
    QVERIFY(!sunday->openingChip()->isVisible());

    // Saturday closed by the switch; Tuesday open until midnight.
    ScheduleDayCard *saturday = screen->cards().at(5);
    QTest::mouseClick(saturday->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(saturday->closedLabel()->isVisible());
    QTest::mouseClick(screen->cards().at(1)->closingChip(), Qt::LeftButton);
    // Midnight as a closing time means the end of the day. As a plain clock value 00:00 would come
    // before the 10:00 opening and the save would be refused.
    QVERIFY(chooseTime(panel->window(), QTime(0, 0)));
    QTRY_COMPARE(chipText(screen->cards().at(1)->closingChip()), QStringLiteral("00:00"));

    clickSave(screen);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Horarios guardados"));
    const QList<QJsonObject> puts =
        bodiesOf(*standin_.process, QStringLiteral("PUT"), schedulePath);
    QCOMPARE(puts.size(), 1);
    const QJsonArray sent = puts.first().value(QStringLiteral("schedules")).toArray();
    // Against the stored week only three things differ: Tuesday closes at 00:00, Tuesday has its
    // "is_open" and Saturday is closed. Saturday and Sunday still carry their hours, so closing a
    // day doesn't lose them.
    const QJsonArray expected{row(0, QStringLiteral("08:30"), QStringLiteral("22:15")),
                              row(1, QStringLiteral("10:00"), QStringLiteral("00:00")),
                              row(2, QStringLiteral("08:00"), QStringLiteral("23:00")),
                              row(3, QStringLiteral("08:00"), QStringLiteral("23:00")),
                              row(4, QStringLiteral("08:00"), QStringLiteral("23:00")),
                              row(5, QStringLiteral("09:00"), QStringLiteral("23:00"), false),
                              row(6, QStringLiteral("09:00"), QStringLiteral("21:00"), false)};
    // Array equality covers the order of the days and every key, so an extra field or a swapped
    // day fails.
    QCOMPARE(sent, expected);

    // The schedule is fetched again; the page keeps what it shows.
    QTRY_COMPARE(bodiesOf(*standin_.process, QStringLiteral("GET"), schedulePath).size(), 2);
    FIND_CHILD(AsyncContent, content, screen);
    // Without this wait the two checks below could pass on the old content, before the fetched
    // week had been applied.
    QTRY_VERIFY(!content->isRefreshing());
    QCOMPARE(chipText(screen->cards().at(1)->closingChip()), QStringLiteral("00:00"));
    QVERIFY(saturday->closedLabel()->isVisible());
  }

  void missingOrUnreadableHoursStartAtTheDefaults_data() {
    QTest::addColumn<QJsonArray>("stored");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::newRow("nothing stored")
        << QJsonArray{} << QStringLiteral("08:00") << QStringLiteral("23:00");
    // Hour and minute fall back separately. In "x:15" the hour can't be read and becomes the
    // default 23 while the 15 stays, giving 23:15; "temprano" has neither and becomes 08:00.
    QTest::newRow("unreadable hours")
        << QJsonArray{row(0, QStringLiteral("temprano"), QStringLiteral("x:15"))}
        << QStringLiteral("08:00") << QStringLiteral("23:15");
    // A readable hour is kept and a missing or unreadable minute becomes 00: "7" gives 07:00 and
    // "21:xx" gives 21:00.
    QTest::newRow("hour only") << QJsonArray{row(0, QStringLiteral("7"), QStringLiteral("21:xx"))}
                               << QStringLiteral("07:00") << QStringLiteral("21:00");
  }
  void missingOrUnreadableHoursStartAtTheDefaults() {
    QFETCH(QJsonArray, stored);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    storeWeek(stored);
    auto panel = openScreen(*standin_, routes::schedule());
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    QTRY_COMPARE(chipText(screen->cards().at(0)->openingChip()), opening);
    QCOMPARE(chipText(screen->cards().at(0)->closingChip()), closing);
    // The days without a row: open, 08:00 to 23:00.
    for (int day = 1; day < 7; ++day) {
      QVERIFY(screen->cards().at(day)->openSwitch()->isChecked());
      QCOMPARE(chipText(screen->cards().at(day)->openingChip()), QStringLiteral("08:00"));
      QCOMPARE(chipText(screen->cards().at(day)->closingChip()), QStringLiteral("23:00"));
    }
  }

  void aDayThatClosesBeforeItOpensIsRefused_data() {
    QTest::addColumn<QTime>("closing");
    QTest::newRow("earlier") << QTime(7, 0);
    // Equal times are refused as well: the closing must be strictly later than the opening.
    QTest::newRow("at the opening") << QTime(8, 0);
  }
  void aDayThatClosesBeforeItOpensIsRefused() {
    QFETCH(QTime, closing);
    auto panel = openScreen(*standin_, routes::schedule());
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    ScheduleDayCard *wednesday = screen->cards().at(2);
    // Nothing was stored first, so this is the demo club's Wednesday. Both closing times in the
    // data are chosen against its 08:00 opening.
    QTRY_COMPARE(chipText(wednesday->openingChip()), QStringLiteral("08:00"));
    QTest::mouseClick(wednesday->closingChip(), Qt::LeftButton);
    QVERIFY(chooseTime(panel->window(), closing));
    // The chip accepts the bad time. The hours are compared on saving, not on picking.
    QTRY_COMPARE(chipText(wednesday->closingChip()), closing.toString(QStringLiteral("HH:mm")));
    standin_.process->clearRequests();
    clickSave(screen);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Miércoles: el cierre debe ser posterior a la apertura"));
    // Looked at once the message is up, when the page has already decided not to send.
    QCOMPARE(bodiesOf(*standin_.process, QStringLiteral("PUT"), schedulePath).size(), 0);
    // A closed day keeps whatever times it had: the week goes out.
    QTest::mouseClick(wednesday->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(wednesday->closedLabel()->isVisible());
    clickSave(screen);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Horarios guardados"));
    QCOMPARE(bodiesOf(*standin_.process, QStringLiteral("PUT"), schedulePath).size(), 1);
  }

  void aFailedSaveKeepsTheEdits() {
    QVERIFY(standin_.process->fail(
        schedulePath, 503,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en pausa")}},
        QStringLiteral("PUT"), 1));
    auto panel = openScreen(*standin_, routes::schedule());
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    ScheduleDayCard *monday = screen->cards().at(0);
    QTRY_VERIFY(monday->openSwitch()->isChecked());
    QTest::mouseClick(monday->openSwitch(), Qt::LeftButton);
    clickSave(screen);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Servicio en pausa"));
    FIND_CHILD(MaterialButton, save, screen, "saveScheduleButton");
    // The button stays busy until the failed answer is dealt with; the second save has to wait for
    // that.
    QTRY_VERIFY(!save->isBusy());
    QVERIFY(monday->closedLabel()->isVisible());
    // The edit must survive in the page's data as well as on the card, since the next save is
    // built from it.
    QVERIFY(!screen->days().at(0).isOpen);
    // Saved again, it goes through.
    clickSave(screen);
    // The failed PUT was recorded too, so the second save makes two.
    QTRY_COMPARE(bodiesOf(*standin_.process, QStringLiteral("PUT"), schedulePath).size(), 2);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Horarios guardados"));
  }

  // The week stored, its answer lost: the page reads the week again before it can be sent again
  // and says it may have been saved; sent again as a person would, the week takes the place of
  // the stored one and no day is doubled.
  void aWeekWhoseAnswerWasLostIsStoredOnce_data() { lostAnswerRows(); }
  void aWeekWhoseAnswerWasLostIsStoredOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    auto panel =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::schedule());
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    ScheduleDayCard *monday = screen->cards().at(0);
    QTRY_VERIFY(monday->openSwitch()->isChecked());
    QTest::mouseClick(monday->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(monday->closedLabel()->isVisible());
    proxy.loseAnswer("PUT", schedulePath, answer);
    // Set only after the page has loaded, or its first read would be held as well. Holding the
    // second read keeps the page in the state between the lost answer and the new week, so it can
    // be checked.
    proxy.holdRequests("GET", schedulePath);
    clickSave(screen);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    FIND_CHILD(MaterialButton, save, screen, "saveScheduleButton");
    // The read is still held here, so the week can't be sent again before the page knows what was
    // stored.
    QVERIFY(save->isBusy());
    proxy.release();
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Puede que se hayan guardado: revisá los horarios antes de "
                                "volver a guardarlos."));
    QTRY_VERIFY(!save->isBusy());
    QVERIFY(monday->closedLabel()->isVisible());

    clickSave(screen);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Horarios guardados"));
    const QList<QJsonObject> puts =
        bodiesOf(*standin_.process, QStringLiteral("PUT"), schedulePath);
    QCOMPARE(puts.size(), 2);
    // Each day once, as the page sent it: Monday closed.
    QMap<int, bool> sent;
    for (const QJsonValue &day : puts.last().value(QStringLiteral("schedules")).toArray()) {
      sent.insert(day[QStringLiteral("day_of_week")].toInt(),
                  day[QStringLiteral("is_open")].toBool());
    }
    // The default is true, so a week sent without Monday fails here as well.
    QCOMPARE(sent.value(0, true), false);
    const QJsonArray stored = standin_.send("GET", schedulePath).json().toArray();
    QCOMPARE(stored.size(), 7);
    QSet<int> days;
    for (const QJsonValue &day : stored) {
      const int weekday = day[QStringLiteral("day_of_week")].toInt();
      days.insert(weekday);
      QCOMPARE(day[QStringLiteral("is_open")].toBool(), sent.value(weekday));
    }
    // Seven rows and seven different weekdays together rule out a doubled day. The map above
    // couldn't show it, because a repeated key overwrites the earlier one.
    QCOMPARE(days.size(), 7);
  }

  void thePageFollowsTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("compact");
    QTest::newRow("phone") << 699 << 1 << true;
    QTest::newRow("tablet") << 1099 << 2 << true;
    QTest::newRow("desktop") << 1280 << 2 << false;
  }
  void thePageFollowsTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, compact);
    auto panel = openScreen(*standin_, routes::schedule(), DemoUser::admin, width);
    QVERIFY(panel);
    ScheduleScreen *screen = openSchedule(*panel);
    QVERIFY(screen);
    QTRY_COMPARE(screen->columns(), columns);
    // Positions and sizes mean nothing until the layout has run; a width above zero shows that it
    // has.
    QTRY_VERIFY(screen->cards().at(0)->width() > 0);
    QCOMPARE(screen->cards().at(0)->height(), 120);
    // The card at index "columns" opens the second row: card 1 with one column, card 2 with two.
    // It has to line up with card 0.
    QCOMPARE(screen->cards().at(columns)->x(), screen->cards().at(0)->x());
    FIND_CHILD(AppBar, appBar, screen);
    FIND_CHILD(PageHeader, header, screen);
    QCOMPARE(appBar->isVisible(), compact);
    QCOMPARE(header->isVisible(), !compact);
    FIND_CHILD(MaterialButton, bottom, screen, "saveScheduleBottomButton");
    QCOMPARE(bottom->isVisible(), compact);
    if (compact) {
      // The compact page has its own save button at the bottom. The demo week is valid as it
      // stands, so a click without edits is enough to prove that it saves.
      QTest::mouseClick(bottom, Qt::LeftButton);
      QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                   QStringLiteral("Horarios guardados"));
    }
    const QString shot = QStringLiteral("schedule_%1").arg(width);
    // Pictures are optional: without a directory the test logs a line and still passes.
    if (!saveShot(panel->window(), shot)) {
      qDebug("no screenshot: QUORVANE_SCREENSHOT_DIR not set");
    }
  }
};

QTEST_MAIN(TestScheduleScreen)
#include "test_schedule_screen.moc"
