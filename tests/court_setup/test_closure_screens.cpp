// The closures page and the closure form on the real panel against the stand-in's demo club.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "court_setup_fixture.h"
#include "screens/closures/closure_form_screen.h"
#include "screens/closures/closures_routes.h"
#include "screens/closures/closures_screen.h"
#include "support/fault_proxy.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/court_drop_down.h"
#include "widgets/dialog_shell.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace court_setup;

namespace {

const QString closuresPath = clubPath + QStringLiteral("/closures");

// A null court_id closes the whole club. The reason is a QJsonValue so that a caller can pass null
// for a closure without one.
QJsonObject closureJson(const QString &start, const QString &end, const QJsonValue &reason) {
  return {{QStringLiteral("court_id"), QJsonValue::Null},
          {QStringLiteral("starts_at"), start},
          {QStringLiteral("ends_at"), end},
          {QStringLiteral("reason"), reason}};
}

} // namespace

class TestClosureScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Stores a closure directly at the service, without the panel, and gives its id. Any status but
  // 201 is logged with its body and gives an empty id, so the test fails later, where it looks for
  // the card.
  QString storeClosure(const QJsonObject &closure) {
    const StandinReply answer = standin_.send("POST", closuresPath, closure);
    if (answer.status != 201) {
      qWarning("%s", answer.body.constData());
      return {};
    }
    return answer.object().value(QStringLiteral("id")).toString();
  }

  static ClosuresScreen *openList(StandinPanel &panel) {
    return waitForLoadedPage<ClosuresScreen>(panel);
  }

  // The form opened at that moment of today, over the list.
  static ClosureFormScreen *openFormAt(StandinPanel &panel) {
    // The form takes its first start and end from the clock as it opens, so a test that needs
    // fixed times creates its PinnedClock before calling this.
    panel.router().go(routes::newClosure());
    return waitForPage<ClosureFormScreen>(panel);
  }

  // A missing tile gives a text that names it, so a failed comparison says what was not found, and
  // a retrying one can go on waiting.
  static QString tileValue(QWidget *form, const QString &name) {
    auto *tile = form->findChild<ValueTile *>(name);
    return tile ? tile->value() : QStringLiteral("(no ValueTile named %1)").arg(name);
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  // Dropping the process after each row keeps its closures and recorded requests out of the next,
  // which the exact counts below rely on.
  void cleanup() { standin_.process.reset(); }

  void theListSaysWhatIsClosed_data() {
    // The three counts cover the three wordings of the subtitle: the general hint, the singular
    // and the plural.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("none") << 0 << QStringLiteral("Feriados, eventos privados o bloqueos puntuales");
    QTest::newRow("one") << 1 << QStringLiteral("1 cierre programado");
    QTest::newRow("three") << 3 << QStringLiteral("3 cierres programados");
  }
  void theListSaysWhatIsClosed() {
    QFETCH(int, count);
    QFETCH(QString, subtitle);
    QStringList ids;
    if (count > 0) {
      // The earliest closure has no reason, which brings out the replacement title, and it spans
      // several days, so both dates show in the subtitle.
      ids << storeClosure(closureJson(QStringLiteral("2025-12-24T20:00:00"),
                                      QStringLiteral("2025-12-26T08:00:00"), QJsonValue::Null));
    }
    // With a count of 3 this adds "Torneo 1" on 2026-01-01 and "Torneo 2" on 2026-01-02. The ids
    // thus stay in order of start, which the position check below needs. The single digit after
    // the 0 limits this to nine.
    for (int more = 1; more < count; ++more) {
      ids << storeClosure(closureJson(QStringLiteral("2026-01-0%1T08:00:00").arg(more),
                                      QStringLiteral("2026-01-0%1T12:00:00").arg(more),
                                      QStringLiteral("Torneo %1").arg(more)));
    }
    auto panel = openScreen(*standin_, routes::closures());
    QVERIFY(panel);
    ClosuresScreen *screen = openList(*panel);
    QVERIFY(screen);
    FIND_CHILD(PageHeader, header, screen);
    FIND_CHILD(QWidget, noClosures, screen, "noClosuresCard");
    QCOMPARE(header->subtitleLabel()->text(), subtitle);
    QCOMPARE(noClosures->isVisible(), count == 0);
    if (count > 0) {
      ListTileCard *first = screen->cardFor(ids.first());
      QVERIFY(first);
      QCOMPARE(first->titleLabel()->text(), QStringLiteral("Cierre sin motivo"));
      QCOMPARE(first->subtitleLabel()->text(),
               QStringLiteral("24/12/2025 20:00 - 26/12/2025 08:00"));
    }
    // Each card must lie below the one before it, so the list is shown by start. With none or one
    // closure there is no pair to compare.
    for (int index = 1; index < ids.size(); ++index) {
      ListTileCard *card = screen->cardFor(ids[index]);
      QVERIFY(card);
      QCOMPARE(card->titleLabel()->text(), QStringLiteral("Torneo %1").arg(index));
      QVERIFY(card->y() > screen->cardFor(ids[index - 1])->y());
    }
  }

  void aCompactWindowHasTheFloatingButton() {
    // 800 is narrow enough for the compact layout, where the app bar and the floating button take
    // over from the page header.
    auto panel = openScreen(*standin_, routes::closures(), DemoUser::admin, 800);
    QVERIFY(panel);
    ClosuresScreen *screen = openList(*panel);
    QVERIFY(screen);
    FIND_CHILD(PageHeader, header, screen);
    FIND_CHILD(AppBar, appBar, screen);
    FIND_CHILD(FloatingActionButton, fab, screen);
    QVERIFY(!header->isVisible());
    QVERIFY(appBar->isVisible());
    QVERIFY(fab->isVisible());
    QTest::mouseClick(fab, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::newClosure());
  }

  void aDeleteGoesAtOnceAndAFailureIsSaid_data() {
    QTest::addColumn<int>("failStatus");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("left");
    // A failStatus of 0 means that no fault is set up. The last column is the number of closures
    // the service should still hold out of the two stored.
    QTest::newRow("deleted") << 0 << QString() << 1;
    QTest::newRow("refused") << 409 << QStringLiteral("El cierre ya empezó") << 2;
  }
  void aDeleteGoesAtOnceAndAFailureIsSaid() {
    QFETCH(int, failStatus);
    QFETCH(QString, message);
    QFETCH(int, left);
    const QString first =
        storeClosure(closureJson(QStringLiteral("2026-02-01T08:00:00"),
                                 QStringLiteral("2026-02-01T12:00:00"), QStringLiteral("Pintura")));
    const QString second =
        storeClosure(closureJson(QStringLiteral("2026-02-02T08:00:00"),
                                 QStringLiteral("2026-02-02T12:00:00"), QStringLiteral("Clínica")));
    if (failStatus != 0) {
      // The fault hits one DELETE of the first closure only. Its detail is the text the snack bar
      // is expected to show.
      QVERIFY(standin_.process->fail(
          closuresPath + QLatin1Char('/') + first, failStatus,
          QJsonObject{{QStringLiteral("detail"), QStringLiteral("El cierre ya empezó")}},
          QStringLiteral("DELETE"), 1));
    }
    auto panel = openScreen(*standin_, routes::closures());
    QVERIFY(panel);
    ClosuresScreen *screen = openList(*panel);
    QVERIFY(screen);
    QVERIFY(screen->cardFor(first));
    QTest::mouseClick(screen->cardFor(first)->deleteButton(), Qt::LeftButton);
    // The request has to be seen before the next check: a dialog asking first would have held it
    // back.
    QTRY_COMPARE(countOf(*standin_.process, QStringLiteral("DELETE"), closuresPath), 1);
    QVERIFY(!panel->window()->findChild<DialogShell *>()); // nothing asked first
    if (failStatus == 0) {
      FIND_CHILD(PageHeader, header, screen);
      // The subtitle is waited for because it changes only after the answer; by then the card must
      // be gone as well.
      QTRY_COMPARE(header->subtitleLabel()->text(), QStringLiteral("1 cierre programado"));
      QVERIFY(!screen->cardFor(first));
    } else {
      QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(), message);
      // A refused delete must leave the card in place, since the closure still exists.
      QVERIFY(screen->cardFor(first));
    }
    QVERIFY(screen->cardFor(second));
    // Asks the service itself, so a list that merely looks right is not enough.
    QCOMPARE(standin_.send("GET", closuresPath).json().toArray().size(), left);
  }

  void theFormStartsFromTheMomentItOpens_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("oneCourt");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QJsonObject>("sent");
    // The start is one hour after opening and the end two hours after that: 10:20:05 gives
    // 11:20:05 and 13:20:05. The tiles stop at the minute while the request keeps the seconds. A
    // reason of blanks goes as null.
    QTest::newRow("blank reason, all courts")
        << QTime(10, 20, 5) << QStringLiteral("   ") << false << 0 << QStringLiteral("11:20")
        << QStringLiteral("13:20")
        << QJsonObject{{QStringLiteral("court_id"), QJsonValue::Null},
                       {QStringLiteral("starts_at"), QStringLiteral("T11:20:05.000")},
                       {QStringLiteral("ends_at"), QStringLiteral("T13:20:05.000")},
                       {QStringLiteral("reason"), QJsonValue::Null}};
    // 23:30 plus one hour is 00:30 of the next day, hence a startDay of 1, and the end at 02:30
    // falls on that day too. The blanks around the reason are trimmed.
    QTest::newRow("late, one court")
        << QTime(23, 30) << QStringLiteral("  Mantenimiento ") << true << 1
        << QStringLiteral("00:30") << QStringLiteral("02:30")
        << QJsonObject{{QStringLiteral("court_id"), QStringLiteral("club-demo-court-2")},
                       {QStringLiteral("starts_at"), QStringLiteral("T00:30:00.000")},
                       {QStringLiteral("ends_at"), QStringLiteral("T02:30:00.000")},
                       {QStringLiteral("reason"), QStringLiteral("Mantenimiento")}};
  }
  void theFormStartsFromTheMomentItOpens() {
    QFETCH(QTime, now);
    QFETCH(QString, reason);
    QFETCH(bool, oneCourt);
    QFETCH(int, startDay);
    QFETCH(QString, startTime);
    QFETCH(QString, endTime);
    QFETCH(QJsonObject, sent);
    auto panel = openScreen(*standin_, routes::closures());
    QVERIFY(panel);
    QVERIFY(openList(*panel));
    const QDate today = QDate::currentDate();
    // Only the time of day is made up; the date stays today's. The clock is pinned before the form
    // opens and stays so until the test ends.
    PinnedClock clock(QDateTime(today, now));
    ClosureFormScreen *form = openFormAt(*panel);
    QVERIFY(form);
    const QString day = today.addDays(startDay).toString(QStringLiteral("dd/MM/yyyy"));
    QTRY_COMPARE(tileValue(form, QStringLiteral("startTile")), day + QLatin1Char(' ') + startTime);
    QCOMPARE(tileValue(form, QStringLiteral("endTile")), day + QLatin1Char(' ') + endTime);

    FIND_CHILD(TextField, reasonField, form, "reasonTextField");
    FIND_CHILD(QWidget, allCourts, form, "allCourtsSwitch");
    FIND_CHILD(CourtDropDown, courts, form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTest::keyClicks(reasonField->lineEdit(), reason);
    if (oneCourt) {
      QTest::mouseClick(allCourts, Qt::LeftButton);
      // The drop-down is waited for before use, since the pointer can still be null just after the
      // click.
      QTRY_VERIFY(courts->dropDown() != nullptr);
      QTRY_VERIFY(courts->isVisible());
      QComboBox *box = courts->dropDown()->comboBox();
      // No court is chosen beforehand, so the one sent below is the one picked here.
      QCOMPARE(box->currentIndex(), -1);
      box->setCurrentIndex(1);
      // QComboBox emits activated() only for a choice by the user, not for setCurrentIndex(), so
      // the signal is emitted by hand.
      emit box->activated(1);
    }
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::closures());
    const QList<QJsonObject> posts =
        bodiesOf(*standin_.process, QStringLiteral("POST"), closuresPath);
    // Read after the route has gone back to the list, when the creation is over; one click must
    // have made one request.
    QCOMPARE(posts.size(), 1);
    QJsonObject expected = sent;
    const QString isoDay = today.addDays(startDay).toString(Qt::ISODate);
    for (const QString &key : {QStringLiteral("starts_at"), QStringLiteral("ends_at")}) {
      // The rows hold only the time part, as the date depends on the day of the run:
      // "T11:20:05.000" gets that day put in front, such as "2025-03-01T11:20:05.000".
      expected.insert(key, isoDay + expected.value(key).toString());
    }
    QCOMPARE(posts.first(), expected);
    // The list was fetched again and shows the new closure.
    ClosuresScreen *list = openList(*panel);
    QVERIFY(list);
    FIND_CHILD(PageHeader, listHeader, list);
    // The service started without closures, so the only one counted is the one just saved.
    QTRY_COMPARE(listHeader->subtitleLabel()->text(), QStringLiteral("1 cierre programado"));
  }

  void noCourtChosenIsRefusedNotSentForTheWholeClub() {
    auto panel = openScreen(*standin_, routes::newClosure());
    QVERIFY(panel);
    ClosureFormScreen *form = waitForPage<ClosureFormScreen>(*panel);
    QVERIFY(form);
    FIND_CHILD(QWidget, allCourts, form, "allCourtsSwitch");
    FIND_CHILD(CourtDropDown, courts, form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    // Turning the switch off asks for a single court, and none is chosen before saving. A null
    // court_id would close the whole club, so the form has to stop here.
    QTest::mouseClick(allCourts, Qt::LeftButton);
    QTRY_VERIFY(courts->dropDown() != nullptr);
    QTRY_VERIFY(courts->isVisible());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Elegí una cancha o activá \"Todas las canchas\"."));
    // Checked after the message has appeared, when the click has been dealt with; a count taken
    // earlier could be zero just because nothing had happened yet.
    QCOMPARE(bodiesOf(*standin_.process, QStringLiteral("POST"), closuresPath).size(), 0);
    QCOMPARE(panel->topPage(), form);
    // The club holds no closure: neither for a court nor for the whole club.
    const StandinReply stored = standin_.send("GET", closuresPath);
    QCOMPARE(stored.status, 200);
    QCOMPARE(stored.json().toArray().size(), 0);
  }

  void aRefusedCreationKeepsTheForm() {
    // Only the first POST is refused. The fault is set before the panel opens, and the GET
    // requests of the page are not touched by it.
    QVERIFY(standin_.process->fail(
        closuresPath, 422,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("El fin debe ser posterior")}},
        QStringLiteral("POST"), 1));
    auto panel = openScreen(*standin_, routes::newClosure());
    QVERIFY(panel);
    ClosureFormScreen *form = waitForPage<ClosureFormScreen>(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, reason, form, "reasonTextField");
    QTest::keyClicks(reason->lineEdit(), QStringLiteral("Evento"));
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("El fin debe ser posterior"));
    // The button must become usable again, or the user could not correct the form and retry. After
    // that the page and the typed reason must be as they were.
    QTRY_VERIFY(!save->isBusy());
    QCOMPARE(panel->topPage(), form);
    QCOMPARE(reason->text(), QStringLiteral("Evento"));
  }

  // A closure whose answer was lost after the service made it: the closures are read again
  // while the form waits, then the form goes back to them, which show it once.
  void aClosureWhoseAnswerWasLostIsMadeOnce_data() { lostAnswerRows(); }
  void aClosureWhoseAnswerWasLostIsMadeOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.loseAnswer("POST", closuresPath, answer);
    auto panel =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::closures());
    QVERIFY(panel);
    QVERIFY(waitForPage<ClosuresScreen>(*panel));
    QVERIFY(panel.go(routes::newClosure()));
    ClosureFormScreen *form = waitForPage<ClosureFormScreen>(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, reason, form, "reasonTextField");
    QTest::keyClicks(reason->lineEdit(), QStringLiteral("Evento"));
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    // Set only now, because the list that opened first needed the same GET. From here on, reading
    // the closures again stops at the proxy until release().
    proxy.holdRequests("GET", closuresPath);
    QTest::mouseClick(save, Qt::LeftButton);
    // The answer to the POST has been cut, so the panel cannot know whether the closure was made.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the closures have been read again nothing can be saved.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(save->isBusy());
    // A second click while the button is busy must do nothing; the count of one POST below would
    // show it otherwise.
    QTest::mouseClick(save, Qt::LeftButton);
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Puede que se haya registrado: revisá los cierres antes de "
                                "volver a intentarlo."));
    QTRY_COMPARE(panel->router().location(), routes::closures());
    QCOMPARE(countOf(*standin_.process, QStringLiteral("POST"), closuresPath), 1);
    // The service did make the closure although its answer was lost, and made it once.
    QCOMPARE(standin_.send("GET", closuresPath).json().toArray().size(), 1);
  }

  void theStartIsPickedDayThenTime() {
    auto panel = openScreen(*standin_, routes::closures());
    QVERIFY(panel);
    QVERIFY(openList(*panel));
    const QDate today = QDate::currentDate();
    PinnedClock clock(QDateTime(today, QTime(10, 20, 5)));
    ClosureFormScreen *form = openFormAt(*panel);
    QVERIFY(form);
    // With the clock at 10:20:05 this is 11:20:05 of today, the value a cancelled choice must
    // leave alone.
    const QDateTime opened = form->start();
    FIND_CHILD(QWidget, startTile, form, "startTile");
    // Opens the day picker from the tile, checks its range of today to 365 days ahead and accepts
    // the day. A failed check inside returns from the lambda only: the failure is recorded, but
    // the test goes on with its next step.
    const auto chooseDay = [&](const QDate &day) {
      QTest::mouseClick(startTile, Qt::LeftButton);
      QCalendarWidget *calendar = nullptr;
      // The assignment is part of the condition, so the calendar found by the last try is the one
      // used afterwards.
      QTRY_VERIFY((calendar = panel->window()->findChild<QCalendarWidget *>(
                       QStringLiteral("datePickerCalendar"))) != nullptr);
      QCOMPARE(calendar->minimumDate(), today);
      QCOMPARE(calendar->maximumDate(), today.addDays(365));
      calendar->setSelectedDate(day);
      QVERIFY(answerDialog(panel->window(), QStringLiteral("acceptButton"),
                           QStringLiteral("datePickerDialog")));
    };
    // A day, then the time picker dismissed: nothing changes.
    chooseDay(today.addDays(2));
    QTRY_VERIFY(panel->window()->findChild<DialogShell *>(QStringLiteral("timePickerDialog")));
    QVERIFY(answerDialog(panel->window(), QStringLiteral("cancelButton"),
                         QStringLiteral("timePickerDialog")));
    // A closing dialog stays for a moment, so the window has to be free of them before the next
    // round, which could otherwise find the old calendar.
    QTRY_VERIFY(!panel->window()->findChild<DialogShell *>());
    QCOMPARE(form->start(), opened);
    // A day and a time: the new start, to the minute.
    chooseDay(today.addDays(2));
    QVERIFY(chooseTime(panel->window(), QTime(9, 15)));
    // The chosen time has no seconds, so the 5 seconds of the first start are gone.
    QTRY_COMPARE(form->start(), QDateTime(today.addDays(2), QTime(9, 15)));
    QTRY_COMPARE(tileValue(form, QStringLiteral("startTile")),
                 today.addDays(2).toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" 09:15"));
    // The end does not move along with the start: it is still 13:20:05 of today, two hours after
    // the first start.
    QCOMPARE(form->end(), opened.addSecs(2 * 3600));
  }

  void screenshots() {
    storeClosure(closureJson(QStringLiteral("2025-12-24T20:00:00"),
                             QStringLiteral("2025-12-26T08:00:00"), QJsonValue::Null));
    storeClosure(closureJson(QStringLiteral("2026-01-10T08:00:00"),
                             QStringLiteral("2026-01-10T14:00:00"), QStringLiteral("Torneo")));
    auto panel = openScreen(*standin_, routes::closures());
    QVERIFY(panel);
    QVERIFY(openList(*panel));
    // The first shot also tells whether shots are wanted at all, so a plain run is skipped here,
    // after the list has loaded.
    if (!saveShot(panel->window(), QStringLiteral("closures_1280"))) {
      QSKIP("QUORVANE_SCREENSHOT_DIR not set");
    }
    ClosureFormScreen *form = openFormAt(*panel);
    QVERIFY(form);
    FIND_CHILD(QWidget, allCourts, form, "allCourtsSwitch");
    FIND_CHILD(CourtDropDown, courts, form);
    FIND_CHILD(ValueTile, start, form, "startTile");
    // Turned off so that the picture includes the choice of a court.
    QTest::mouseClick(allCourts, Qt::LeftButton);
    QTRY_VERIFY(courts->dropDown() != nullptr);
    // Waits for the courts and the start to be filled in, so that the picture does not show a
    // half-loaded form.
    QTRY_VERIFY(!start->value().isEmpty());
    QVERIFY(saveShot(panel->window(), QStringLiteral("closure_form_1280")));
  }
};

// Widgets need the full QApplication that this macro creates.
QTEST_MAIN(TestClosureScreens)
#include "test_closure_screens.moc"
