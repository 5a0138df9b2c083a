// "Autogenerar" on the real panel against the stand-in: the sheet, the requests of the run, what
// the agenda says at its end and what it keeps for the next run.
#include "agenda_opening.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/value_tile.h"

#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QTimeEdit>
#include <QTimeZone>
#include <QUrlQuery>

namespace {

const QString tournamentsPath = QStringLiteral("/api/clubs/club-demo/tournaments");

} // namespace

class TestAutoFillScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  QString tournamentId_;

  QString slotsPath() const {
    return tournamentsPath + QLatin1Char('/') + tournamentId_ + QStringLiteral("/slots");
  }

  // The window belongs to the caller's OpenedScreen, through which the tests also reach the sheet,
  // the pickers and the snack bar.
  TournamentAgendaScreen *open(OpenedScreen &opened) {
    return openAgenda(opened, standin_, tournamentId_);
  }

  // Presses "Autogenerar" and waits for the sheet to stand.

private slots:
  void init() {
    QVERIFY(standin_.start());
    tournamentId_ = createAgendaCup(standin_);
    QVERIFY(!tournamentId_.isEmpty());
  }
  void cleanup() { standin_.stop(); }

  // Every match placed in order, one window of one court each, from the first free hour; the
  // bookings asked from the first day's local midnight to the end of the last day.
  void placesEveryPendingMatch() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    // Cleared after the agenda has loaded, so that the log holds only what the sheet and the run
    // send.
    QVERIFY(standin_->clearRequests());
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    QVERIFY(!agenda->isBusy());
    FIND_CHILD(Chip, criterionChip_court_balance, sheet, "criterionChip_court_balance");
    // "compact_time" is already chosen when the sheet opens, so this click adds a second
    // criterion, and both are expected in lastCriteria() below.
    QTest::mouseClick(criterionChip_court_balance, Qt::LeftButton);
    QTest::mouseClick(sheet->generateButton(), Qt::LeftButton);

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("3 partidos ubicados automáticamente"));
    // The message and the end of the busy state are separate events, so both are waited for before
    // the agenda's state is read.
    QTRY_VERIFY(!agenda->isBusy());
    QCOMPARE(agenda->undoStack().size(), 3);
    QCOMPARE(agenda->lastCriteria(), (QStringList{"compact_time", "court_balance"}));

    const QList<QJsonObject> windows =
        bodiesOf(*standin_, QStringLiteral("POST"), slotsPath() + QStringLiteral("/generate-v2"));
    QCOMPARE(windows.size(), 3);
    QCOMPARE(QDateTime::fromString(
                 windows.first().value(QStringLiteral("window_starts_at")).toString(), Qt::ISODate),
             QDateTime(QDate(2030, 6, 10), QTime(8, 0)));
    for (const QJsonObject &window : windows) {
      // One court and one match length per request leave the service nothing to choose; the run
      // has already decided the place.
      QCOMPARE(window.value(QStringLiteral("court_ids")).toArray().size(), 1);
      QCOMPARE(window.value(QStringLiteral("match_duration_minutes")).toInt(), 60);
    }
    // The final after both semifinals.
    const QDateTime final = QDateTime::fromString(
        windows.last().value(QStringLiteral("window_starts_at")).toString(), Qt::ISODate);
    // The cup's matches last 60 minutes. The first starts at 08:00 and the final at 09:00, so both
    // semifinals must have been played at 08:00 on different courts.
    QCOMPARE(final, QDateTime(QDate(2030, 6, 10), QTime(9, 0)));
    // One PATCH per match, which puts the label on the slot just made.
    QCOMPARE(countOf(*standin_, QStringLiteral("PATCH"), slotsPath()), 3);

    QString bookingsQuery;
    for (const QJsonValue request : standin_->requests()) {
      if (request[QStringLiteral("path")].toString() == u"/api/clubs/club-demo/bookings") {
        bookingsQuery = request[QStringLiteral("query")].toString();
      }
    }
    const QUrlQuery query(bookingsQuery);
    // The query value is fully decoded first, because an encoded colon or plus sign would keep the
    // date from being parsed.
    QCOMPARE(
        QDateTime::fromString(query.queryItemValue(QStringLiteral("from_date"), QUrl::FullyDecoded),
                              Qt::ISODate),
        QDate(2030, 6, 10).startOfDay());
    // A lower bound, so an end given as 23:59:59 or as the following midnight both pass.
    QVERIFY(
        QDateTime::fromString(query.queryItemValue(QStringLiteral("to_date"), QUrl::FullyDecoded),
                              Qt::ISODate) >= QDateTime(QDate(2030, 6, 12), QTime(23, 59, 59)));
    // Nothing pending any more.
    QTRY_VERIFY(!agenda->counterBar()->autoFillButton()->isVisibleTo(agenda));
  }

  void cancellingSendsNothing() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    QVERIFY(standin_->clearRequests());
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    FIND_CHILD(Chip, criterionChip_spread_time, sheet, "criterionChip_spread_time");
    // A criterion is changed before cancelling, so that the check of lastCriteria() below proves
    // the choice was dropped and not merely left untouched.
    QTest::mouseClick(criterionChip_spread_time, Qt::LeftButton);
    FIND_CHILD(MaterialButton, cancelButton, sheet, "cancelButton");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<CriteriaPickerSheet *>());
    QVERIFY(!agenda->isBusy());
    QCOMPARE(agenda->lastCriteria(), QStringList{"compact_time"});
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), slotsPath()), 0);
    // Bookings are the first thing a run needs, so their absence shows that no run started at all.
    QCOMPARE(
        countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/api/clubs/club-demo/bookings")),
        0);
  }

  // A failed request costs its match only; the run says why, in the service's words.
  void aFailedRequestIsCountedWithItsReason() {
    // Only one POST is made to fail, so the other two matches go through. The "detail" of the
    // answer is the text expected as the reason, with a full stop added by the message.
    QVERIFY(standin_->fail(
        slotsPath() + QStringLiteral("/generate-v2"), 500,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en mantenimiento")}},
        QStringLiteral("POST"), 1));
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    QTest::mouseClick(sheet->generateButton(), Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("2 ubicados, 1 no se pudieron ubicar. Motivo: Servicio en "
                                "mantenimiento."));
    QTRY_VERIFY(!agenda->isBusy());
    // The failed match left no slot, so there are only two to undo.
    QCOMPARE(agenda->undoStack().size(), 2);
    // Three requests for three matches: the failed one is not repeated.
    QCOMPARE(
        bodiesOf(*standin_, QStringLiteral("POST"), slotsPath() + QStringLiteral("/generate-v2"))
            .size(),
        3);
  }

  // A weekday's own range takes the hours typed into each time picker as it opens, without a
  // click on the hour first.
  void aDayRangeTakesTheHoursTyped() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    FIND_CHILD(SwitchTile, perDay, sheet, "perDaySwitch");
    FIND_CHILD(QScrollArea, scroll, sheet, "criteriaScroll");
    scroll->ensureWidgetVisible(perDay);
    QTest::mouseClick(perDay, Qt::LeftButton);
    // The day's tile as the sheet shows it once it drew the days again.
    const auto shownTile = [sheet] {
      for (ValueTile *tile : sheet->findChildren<ValueTile *>(QStringLiteral("dayRangeTile_6"))) {
        if (tile->isVisible()) {
          return tile;
        }
      }
      // The cast gives both returns of the lambda the same type, which its deduced return type
      // requires.
      return static_cast<ValueTile *>(nullptr);
    };
    QTRY_VERIFY(shownTile());
    scroll->ensureWidgetVisible(shownTile());
    QTest::mouseClick(shownTile(), Qt::LeftButton);
    // Remembers the picker already used, so the second round does not take the first one while it
    // is still closing. A QPointer turns null if that picker is deleted, so no dangling pointer is
    // compared.
    QPointer<QTimeEdit> previous;
    for (const QString &typed : {QStringLiteral("0830"), QStringLiteral("1245")}) {
      QTimeEdit *picker = nullptr;
      // The search is repeated until a new picker is visible and has the focus. Without the focus,
      // the keys typed next would go elsewhere.
      QTRY_VERIFY([&] {
        for (QTimeEdit *edit :
             opened.window()->findChildren<QTimeEdit *>(QStringLiteral("timePickerEdit"))) {
          if (edit != previous && edit->isVisible() && edit->hasFocus()) {
            picker = edit;
          }
        }
        return picker != nullptr;
      }());
      // Typed where the keyboard is, as a person types once the picker is up.
      QTest::keyClicks(nullptr, typed);
      // Four digits fill both parts: "0830" puts 08 in the hour, moves on by itself and puts 30 in
      // the minutes.
      QCOMPARE(picker->time().toString(QStringLiteral("HHmm")), typed);
      auto *dialog = picker->parentWidget();
      // The accept button belongs to the dialog and not to the time field, so the test climbs the
      // parents until it meets the dialog by name.
      while (dialog && dialog->objectName() != u"timePickerDialog") {
        dialog = dialog->parentWidget();
      }
      QVERIFY(dialog);
      FIND_CHILD(QPushButton, accept, dialog, "acceptButton");
      QTest::mouseClick(accept, Qt::LeftButton);
      previous = picker;
    }
    // Holds only when both pickers were applied in order, the first as the start and the second as
    // the end. The tile is checked for null first, as there may be none visible while the sheet
    // redraws.
    QTRY_VERIFY(shownTile() && shownTile()->value() == u"08:30 – 12:45");
  }
};

QTEST_MAIN(TestAutoFillScreen)
#include "test_auto_fill_screen.moc"
