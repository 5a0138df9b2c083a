// Placing, moving and taking back a tournament's matches by hand on the agenda, on the real
// panel against the stand-in: what the panel sends and what it says.
#include "agenda_opening.h"
#include "screens/common/shown_value_stepper.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>

namespace {

const QString tournamentsPath = QStringLiteral("/api/clubs/club-demo/tournaments");
const QString firstCourt = QStringLiteral("club-demo-court-1");
// The day on which createAgendaCup starts the cup; tapAt aims at this day's columns, and the
// expected times use clubTime with day 10 to match.
const QDate firstDay(2030, 6, 10);

} // namespace

class TestAgendaPlacement : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Set by init for each test. open() and slotsPath() read it when called, so a test that works on
  // another tournament has to replace it before using either.
  QString tournamentId_;

  QString slotsPath() const {
    return tournamentsPath + QLatin1Char('/') + tournamentId_ + QStringLiteral("/slots");
  }

  TournamentAgendaScreen *open(OpenedScreen &opened) {
    return openAgenda(opened, standin_, tournamentId_);
  }

  // A tap on the grid at that time of the first day's column of the court.
  static void tapAt(TournamentAgendaGrid *grid, const QString &courtId, int hour, int minute) {
    const QRectF column = grid->columnRect(firstDay, courtId);
    // An hour is 80 pixels tall, counted from the grid's first hour: with a startHour of 8, 10:30
    // is 150 minutes down, which gives 200 pixels below the column's top. Dividing by 60.0 keeps
    // the part of an hour that whole-number division would drop.
    const double y = column.top() + ((hour - grid->input().startHour) * 60 + minute) / 60.0 * 80;
    // One pixel further down keeps the tap inside the wanted time instead of on the line it shares
    // with the time before.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPointF(column.center().x(), y + 1).toPoint());
  }

  // Looks the dialog up again on each poll, because it only appears some time after the click that
  // asks for it. The wait for it to be centred comes before the return, so callers can click its
  // buttons where they will stay. A dialog that does not come up in time gives nullptr.
  static DialogShell *dialogNamed(QWidget *window, const char *name) {
    DialogShell *dialog = nullptr;
    if (!waitUntil([&] {
          dialog = window->findChild<DialogShell *>(QString::fromLatin1(name));
          return dialog != nullptr;
        })) {
      return nullptr;
    }
    waitCentred(dialog);
    return dialog;
  }

  // Places the next match at that time of the first day on the court, as a person would.
  bool place(OpenedScreen &opened, TournamentAgendaScreen *agenda, const QString &courtId,
             int hour) {
    tapAt(agenda->grid(), courtId, hour, 0);
    DialogShell *dialog = dialogNamed(opened.window(), "slotPlacementDialog");
    if (!dialog) {
      return false;
    }
    auto *confirm = dialog->findChild<MaterialButton *>(QStringLiteral("confirmButton"));
    if (!confirm) {
      return false;
    }
    // Both counts are taken before confirming, so success means growth by exactly one: with one
    // match already placed, the wait ends at two undo entries and one block more than before, with
    // the agenda no longer busy.
    const int before = int(agenda->undoStack().size());
    const qsizetype drawn = agenda->grid()->blocks().size();
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Placed once the slots came back with it: the next tap places the match after it.
    return waitUntil([&] {
      return agenda->undoStack().size() == before + 1 && !agenda->isBusy() &&
             agenda->grid()->blocks().size() == drawn + 1;
    });
  }

  // Registers eight differently named players, two per pair: pair 0 is Jugador 0 and 1, pair 3 is
  // Jugador 6 and 7. It stops at the first refusal and logs the reply, leaving the pairs before it
  // registered.
  bool registerFourPairs(const QString &path) {
    for (int pair = 0; pair < 4; ++pair) {
      const StandinReply registered =
          standin_.send("POST", path + QStringLiteral("/admin-register"),
                        QJsonObject{{QStringLiteral("payment_method"), QStringLiteral("cash")},
                                    {QStringLiteral("holder_external_name"),
                                     QStringLiteral("Jugador %1").arg(2 * pair)},
                                    {QStringLiteral("partner_external_name"),
                                     QStringLiteral("Jugador %1").arg(2 * pair + 1)}});
      if (registered.status >= 300) {
        qWarning() << registered.body;
        return false;
      }
    }
    return true;
  }

  // Waits for the warning that a placement broke the order, presses its "Ver" and runs the
  // check in the dialog it opens, as a person would; the dialog, or nullptr.
  static DialogShell *checkFromTheOrderWarning(OpenedScreen &opened) {
    SnackBarHost *bar = SnackBarHost::of(opened.window());
    const QString warning =
        QStringLiteral("Atención: 1 de orden — hay partidos que empiezan antes de que terminen "
                       "sus clasificatorios.");
    auto *see = bar->findChild<QPushButton *>();
    if (!waitUntil([&] {
          // The button is looked up again on each poll because the bar may still be showing an
          // earlier message, such as the one for the previous placement. Only the warning's text
          // together with a button counts.
          see = bar->findChild<QPushButton *>();
          return bar->currentText() == warning && see;
        })) {
      qWarning() << "the warning shown:" << bar->currentText();
      return nullptr;
    }
    QTest::mouseClick(see, Qt::LeftButton);
    DialogShell *dialog = dialogNamed(opened.window(), "orderVerificationDialog");
    // A dialog that never came up leaves verify null too, so one check covers both failures.
    auto *verify =
        dialog ? dialog->findChild<MaterialButton *>(QStringLiteral("verifyButton")) : nullptr;
    if (!verify) {
      return nullptr;
    }
    QTest::mouseClick(verify, Qt::LeftButton);
    // The check has only been started here; callers wait for its labels or cards before reading
    // them.
    return dialog;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    tournamentId_ = createAgendaCup(standin_);
    QVERIFY(!tournamentId_.isEmpty());
  }
  void cleanup() { standin_.stop(); }

  void aTapPlacesTheNextMatch() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    // Forgets the requests made so far, so those read further down come from this placement.
    QVERIFY(standin_->clearRequests());
    tapAt(agenda->grid(), firstCourt, 10, 0);
    DialogShell *dialog = dialogNamed(opened.window(), "slotPlacementDialog");
    QVERIFY(dialog);
    // The tournament's own length, and the grid's preview where the tap was.
    FIND_CHILD(QLabel, durationValueLabel, dialog, "durationValueLabel");
    QCOMPARE(durationValueLabel->text(), QStringLiteral("1h"));
    FIND_CHILD(QLabel, endValueLabel, dialog, "endValueLabel");
    QCOMPARE(endValueLabel->text(), QStringLiteral("11:00"));
    QVERIFY(agenda->ghost().has_value());
    QCOMPARE(agenda->ghost()->start, QTime(10, 0));
    FIND_CHILD(QToolButton, later, dialog, "startPlusButton");
    // One press moves the start by a quarter of an hour, and the ghost on the grid follows the
    // dialog: 10:00 becomes 10:15. The values expected after confirming therefore come from the
    // dialog and not from the tap.
    QTest::mouseClick(later, Qt::LeftButton);
    QTRY_COMPARE(agenda->ghost()->start, QTime(10, 15));
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
    QTest::mouseClick(confirm, Qt::LeftButton);

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Semifinal 1 ubicado a las 10:15"));
    // The preview has to go once the match is placed, or the grid would show it beside the real
    // block.
    QVERIFY(!agenda->ghost().has_value());
    const QList<QJsonObject> windows =
        bodiesOf(*standin_, QStringLiteral("POST"), slotsPath() + QStringLiteral("/generate-v2"));
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first().value(QStringLiteral("court_ids")).toArray(), QJsonArray{firstCourt});
    // QDateTime compares moments, not their spelling: 10:15 in the club's time equals 13:15Z, so
    // the zone in which the panel writes the time makes no difference here.
    QCOMPARE(QDateTime::fromString(
                 windows.first().value(QStringLiteral("window_starts_at")).toString(), Qt::ISODate),
             clubTime(10, 10, 15));
    QCOMPARE(windows.first().value(QStringLiteral("match_duration_minutes")).toInt(), 60);
    QCOMPARE(agenda->undoStack().size(), 1);
    // The block is drawn from the slots read back from the service, so it may come later than the
    // message and needs a wait of its own.
    QTRY_COMPARE(agenda->grid()->blocks().size(), 1);
    QTRY_VERIFY(agenda->counterBar()->undoButton()->isVisibleTo(agenda));
  }

  void aTapOnAPlacedMatchOrOutsideTheHoursPlacesNothing() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    QVERIFY(place(opened, agenda, firstCourt, 10));
    QTRY_COMPARE(agenda->grid()->blocks().size(), 1);
    QVERIFY(standin_->clearRequests());
    // A free place of the same column at a time the match covers is no free place: the tap goes
    // to the block, which opens the edit dialog instead.
    tapAt(agenda->grid(), firstCourt, 10, 30);
    QVERIFY(dialogNamed(opened.window(), "slotEditDialog"));
    // Checked only after the edit dialog has come up: before that, finding no placement dialog
    // would merely mean that the tap had not been handled yet.
    QVERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("slotPlacementDialog")));
    FIND_CHILD(DialogShell, slotEditDialog, opened.window(), "slotEditDialog");
    slotEditDialog->dismiss();
    // The edit dialog has to be gone before the next tap, so that it neither covers the grid nor
    // takes the click.
    QTRY_VERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("slotEditDialog")));

    // The courts close at 23:00: a match of an hour from 22:30 does not fit.
    tapAt(agenda->grid(), firstCourt, 22, 30);
    DialogShell *dialog = dialogNamed(opened.window(), "slotPlacementDialog");
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
    // The placement dialog opens even for a time that does not fit; the refusal comes on
    // confirming, since 22:30 plus an hour ends at 23:30.
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("El horario está fuera del rango operativo (08:00–23:00)"));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), slotsPath()), 0);
  }

  // "Ocupado" only for a court the service says is taken; any other failure in its own words.
  void aFailedPlacementSaysWhy_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("taken, without words")
        << 409 << QJsonValue(QJsonObject()) << "Ese horario ya está ocupado en esa cancha";
    QTest::newRow("a failure with the service's words")
        << 500
        << QJsonValue(
               QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en mantenimiento")}})
        << "Servicio en mantenimiento";
    // A 5xx may come after the service made the slot: the agenda was read again first.
    QTest::newRow("a failure without words")
        << 500 << QJsonValue(QJsonObject())
        << "Puede que se haya registrado: revisá el torneo antes de volver a intentarlo.";
  }
  void aFailedPlacementSaysWhy() {
    QFETCH(int, status);
    QFETCH(QJsonValue, body);
    QFETCH(QString, shown);
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    // Only the POST that places the match is made to fail. The agenda's reads keep their normal
    // answers, so the screen can still load its slots afterwards.
    QVERIFY(standin_->fail(slotsPath() + QStringLiteral("/generate-v2"), status, body,
                           QStringLiteral("POST"), 1));
    tapAt(agenda->grid(), firstCourt, 10, 0);
    DialogShell *dialog = dialogNamed(opened.window(), "slotPlacementDialog");
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), shown);
    // A placement that was not confirmed leaves no entry, so undo is never offered for a slot
    // whose id the panel does not have.
    QVERIFY(agenda->undoStack().isEmpty());
  }

  // An undo whose call failed stays on the stack, to be tried again.
  void aFailedUndoCanBeTriedAgain() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    QVERIFY(place(opened, agenda, firstCourt, 10));
    // The undo stack holds slot ids with the latest last; this is the slot that the calls below
    // must name.
    const QString slotId = agenda->undoStack().last();
    const QString unassign = slotsPath() + QLatin1Char('/') + slotId + QStringLiteral("/unassign");
    // Taking back a match starts with this PATCH. The final 1 limits the failure to one call, so
    // the second press goes through.
    QVERIFY(standin_->fail(unassign, 500, QJsonObject(), QStringLiteral("PATCH"), 1));
    QTRY_VERIFY(agenda->counterBar()->undoButton()->isEnabled());
    QTest::mouseClick(agenda->counterBar()->undoButton(), Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que se haya registrado: revisá el torneo antes de volver a "
                                "intentarlo."));
    // The message can show while the undo is still finishing; the stack is compared once the
    // screen has settled.
    QTRY_VERIFY(!agenda->isBusy());
    QCOMPARE(agenda->undoStack(), QStringList{slotId});
    // With the first try forgotten, the DELETE counted below can only come from the second press.
    QVERIFY(standin_->clearRequests());
    QTRY_VERIFY(agenda->counterBar()->undoButton()->isEnabled());
    QTest::mouseClick(agenda->counterBar()->undoButton(), Qt::LeftButton);
    QTRY_COMPARE(
        countOf(*standin_, QStringLiteral("DELETE"), slotsPath() + QLatin1Char('/') + slotId), 1);
    QTRY_VERIFY(agenda->undoStack().isEmpty());
  }

  // A final placed before a semifinal ends: the warning stays, with "Ver" opening the check.
  void aPlacementThatBreaksTheOrderWarns() {
    const QString path = tournamentsPath + QLatin1Char('/') + tournamentId_;
    QVERIFY(registerFourPairs(path));
    // The pairs must be registered before this call, and both steps come before the screen opens,
    // so that the agenda loads the finished bracket.
    const StandinReply drawn = standin_.send("POST", path + QStringLiteral("/schedule"));
    QVERIFY2(drawn.status < 300, drawn.body.constData());
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    // The matches are placed in bracket order: Semifinal 1 from 10:00 to 11:00, then Semifinal 2
    // from 12:00 to 13:00, which leaves the final as the next one.
    QVERIFY(place(opened, agenda, firstCourt, 10));
    QVERIFY(place(opened, agenda, firstCourt, 12));
    // The final at 12:00 on the second court, while the second semifinal runs until 13:00.
    QVERIFY(place(opened, agenda, QStringLiteral("club-demo-court-2"), 12));
    DialogShell *dialog = checkFromTheOrderWarning(opened);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->findChild<QLabel *>(QStringLiteral("verificationSummaryLabel")));
    FIND_CHILD(QLabel, verificationSummaryLabel, dialog, "verificationSummaryLabel");
    // The final depends on two semifinals. The first ends at 11:00, before the final's 12:00, and
    // passes; the second ends at 13:00 and does not: one order problem, one of two in order.
    QCOMPARE(verificationSummaryLabel->text(), QStringLiteral("1 de orden · 1/2 ok."));
    FIND_CHILD(QWidget, card, dialog, "orderIssueCard");
    FIND_CHILD(QLabel, issueTitleLabel, card, "issueTitleLabel");
    QCOMPARE(issueTitleLabel->text(), QStringLiteral("Final se juega antes que Semifinal 2"));
  }

  // The service may send the bracket's and the matches' times without a zone: a final at
  // 10:00 after groups that end at 12:00 is two hours early, whatever the computer's zone.
  void zonelessTimesAreCheckedInOneRule() {
    const StandinReply made = standin_.send(
        "POST", tournamentsPath,
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Zonas de Invierno")},
                    {QStringLiteral("kind"), QStringLiteral("groups_playoff")},
                    {QStringLiteral("settings"),
                     QJsonObject{{QStringLiteral("group_size"), 2},
                                 {QStringLiteral("qualifiers_per_group"), 1},
                                 {QStringLiteral("playoff"),
                                  QJsonObject{{QStringLiteral("draw_size"), 2}}}}},
                    {QStringLiteral("starts_at"), clubTime(10, 9).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("ends_at"), clubTime(12, 22).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("max_pairs"), 4},
                    {QStringLiteral("match_duration_minutes"), 60}});
    QVERIFY2(made.status < 300, made.body.constData());
    const QString path =
        tournamentsPath + QLatin1Char('/') + made.object().value(QStringLiteral("id")).toString();
    // Takes the place of the cup made by init, so that open() and slotsPath() work on this
    // tournament.
    tournamentId_ = made.object().value(QStringLiteral("id")).toString();
    QVERIFY(registerFourPairs(path));
    // Neither these times nor the group match's carry a Z or an offset. Qt reads such text as the
    // computer's local time unless told otherwise, so outside UTC a plain parse would give other
    // hours than those expected below.
    const QJsonObject final{{QStringLiteral("round"), 1},
                            {QStringLiteral("match_order"), 0},
                            {QStringLiteral("round_label"), QStringLiteral("PO-Final")},
                            {QStringLiteral("starts_at"), QStringLiteral("2030-06-10T10:00:00")},
                            {QStringLiteral("ends_at"), QStringLiteral("2030-06-10T11:00:00")}};
    // The rounds are a list of lists, one inner list of matches per round; here a single round
    // holds the final alone.
    const QJsonObject bracket{{QStringLiteral("tournament_id"), tournamentId_},
                              {QStringLiteral("kind"), QStringLiteral("groups_playoff")},
                              {QStringLiteral("total_rounds"), 1},
                              {QStringLiteral("rounds"), QJsonArray{QJsonArray{final}}}};
    const QJsonObject groupMatch{
        {QStringLiteral("id"), QStringLiteral("m1")},
        {QStringLiteral("round"), 1},
        {QStringLiteral("group"), QStringLiteral("A")},
        {QStringLiteral("tournament_id"), tournamentId_},
        {QStringLiteral("club_id"), QStringLiteral("club-demo")},
        {QStringLiteral("match_id"), QStringLiteral("m1")},
        {QStringLiteral("created_at"), QStringLiteral("2030-06-01T08:00:00")},
        {QStringLiteral("starts_at"), QStringLiteral("2030-06-10T11:00:00")},
        {QStringLiteral("ends_at"), QStringLiteral("2030-06-10T12:00:00")}};
    QVERIFY(standin_->fail(path + QStringLiteral("/bracket"), 200, bracket, QStringLiteral("GET")));
    QVERIFY(standin_->fail(path + QStringLiteral("/matches"), 200, QJsonArray{groupMatch},
                           QStringLiteral("GET")));
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    // The warning comes up after a placement, so one is needed to reach it. The times at fault are
    // the prepared ones: a final at 10:00 against a group match ending at 12:00.
    QVERIFY(place(opened, agenda, firstCourt, 14));
    DialogShell *dialog = checkFromTheOrderWarning(opened);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->findChild<QWidget *>(QStringLiteral("orderIssueCard")));
    FIND_CHILD(QWidget, card, dialog, "orderIssueCard");
    // 10:00 and 12:00 UTC, shown in the club's time.
    FIND_CHILD(QLabel, issueBodyLabel, card, "issueBodyLabel");
    // Both times shift by the same three hours, 10:00 to 07:00 and 12:00 to 09:00, so the gap of
    // two hours survives. Reading only one of them in another zone would change it.
    QCOMPARE(issueBodyLabel->text(),
             QStringLiteral("Empieza lun 10/06 07:00, pero \"Fin de la fase de grupos\" recién "
                            "termina lun 10/06 09:00; debe jugarse después."));
  }

  void undoTakesBackTheLatestFirst() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    QVERIFY(place(opened, agenda, firstCourt, 10));
    QVERIFY(place(opened, agenda, firstCourt, 14));
    // The match at 14:00 was placed last, so its slot must be the one taken back while the one at
    // 10:00 stays.
    const QString second = agenda->undoStack().last();
    QTRY_VERIFY(agenda->counterBar()->undoButton()->isEnabled());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(agenda->counterBar()->undoButton(), Qt::LeftButton);
    QTRY_COMPARE(
        countOf(*standin_, QStringLiteral("DELETE"), slotsPath() + QLatin1Char('/') + second), 1);
    // Taking back a match is two calls, the unassign and then the DELETE. Having waited for the
    // DELETE, the test can look for the PATCH without another wait.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"),
                      slotsPath() + QLatin1Char('/') + second + QStringLiteral("/unassign"))
                 .size(),
             1);
    QCOMPARE(agenda->undoStack().size(), 1);
    QTRY_COMPARE(agenda->grid()->blocks().size(), 1);
    // Four pairs make two semifinals and a final, hence three matches in all, with the one at
    // 10:00 still placed.
    QTRY_COMPARE(agenda->counterBar()->countLabel()->text(),
                 QStringLiteral("1 / 3 partidos ubicados"));
  }

  void movingToAnotherCourtSendsTheCourtAndTheSameTimes() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = open(opened);
    QVERIFY(agenda);
    QVERIFY(place(opened, agenda, firstCourt, 10));
    QTRY_COMPARE(agenda->grid()->blocks().size(), 1);
    const QString slotId = agenda->undoStack().last();
    QVERIFY(standin_->clearRequests());
    // The match covers 10:00 to 11:00, so a tap at 10:30 lands on its block and opens the edit
    // dialog.
    tapAt(agenda->grid(), firstCourt, 10, 30);
    DialogShell *dialog = dialogNamed(opened.window(), "slotEditDialog");
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, save, dialog, "saveButton");
    // With nothing changed there is nothing to save; choosing another court is what enables the
    // button.
    QVERIFY(!save->isEnabled());
    FIND_CHILD(ValueDropDown, court, dialog, "slotCourtDropDown");
    court->comboBox()->setCurrentIndex(1);
    // Setting the index from code does not make QComboBox emit activated, which it keeps for a
    // person's choice, so the test emits it itself. Index 1 is the second court, as the request
    // below confirms.
    emit court->comboBox()->activated(1);
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Semifinal 1 reprogramado a las 10:00"));
    const QList<QJsonObject> moves =
        bodiesOf(*standin_, QStringLiteral("PATCH"),
                 slotsPath() + QLatin1Char('/') + slotId + QStringLiteral("/reschedule"));
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.first().value(QStringLiteral("court_id")).toString(),
             QStringLiteral("club-demo-court-2"));
    // Both ends are sent although only the court changed: 10:00 to 11:00 in the club's time, or
    // 13:00Z to 14:00Z, so the match keeps its length.
    QCOMPARE(QDateTime::fromString(moves.first().value(QStringLiteral("starts_at")).toString(),
                                   Qt::ISODate),
             clubTime(10, 10));
    QCOMPARE(QDateTime::fromString(moves.first().value(QStringLiteral("ends_at")).toString(),
                                   Qt::ISODate),
             clubTime(10, 11));
  }
};

// Supplies main() with the application object that widgets need. The moc include has to follow the
// class, because a Q_OBJECT class declared in a .cpp gets its meta-object code from there.
QTEST_MAIN(TestAgendaPlacement)
#include "test_agenda_placement.moc"
