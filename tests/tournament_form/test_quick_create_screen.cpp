// Quick creation on the real panel against the stand-in's demo club.
#include "core/router/router.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/player_slot.h"
#include "screens/tournaments/quick_pair_card.h"
#include "screens/tournaments/tournament_quick_create_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The one path a creation posts to; the tests count its requests and read their bodies by it.
const QString quickPath = QStringLiteral("/api/clubs/club-demo/tournaments/quick-create");

} // namespace

class TestQuickCreateScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  static TournamentQuickCreateScreen *openQuick(OpenedScreen &opened) {
    return waitForPage<TournamentQuickCreateScreen>(*opened);
  }
  // Selecting all first makes the keys replace the old text instead of adding to it. The new text
  // must not be empty: with no key sent, the old text would stay.
  static void type(TextField *field, const QString &text) {
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
  }
  // Gives each place its own name by index, Ju0a and Ju0b for the first pair, so no two places
  // repeat. The first player's name is typed with blanks around it, which lets a test see them
  // trimmed in the request.
  static void fillPairs(TournamentQuickCreateScreen *screen, int count) {
    screen->setPairsCount(count);
    // The cards have to match the count before they are indexed; on a timeout the macro leaves
    // this helper before the loop runs.
    QTRY_COMPARE(screen->pairCards().size(), count);
    for (int i = 0; i < count; ++i) {
      QuickPairCard *card = screen->pairCards().at(i);
      type(card->first()->field(), QStringLiteral(" Ju%1a ").arg(i));
      type(card->second()->field(), QStringLiteral("Ju%1b").arg(i));
    }
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void aCreationSendsTheDrawAndGoesToTheAgenda() {
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    FIND_CHILD(TextField, name, screen, "quickNameTextField");
    FIND_CHILD(MaterialButton, create, screen, "createButton");
    // The name is asked for first, whatever the pairs hold.
    QTest::mouseClick(create, Qt::LeftButton);
    // A plain compare, not a waiting one: this check needs no answer from the service, so the
    // message is there when the click returns.
    QCOMPARE(screen->errorLabel()->text(), QStringLiteral("Ponele un nombre al torneo"));
    type(name, QStringLiteral("Copa del sabado"));
    fillPairs(screen, 6);
    // Only blanks in the second place of card 2: the place counts as empty, and the message names
    // pair 3 because it counts from 1.
    type(screen->pairCards().at(2)->second()->field(), QStringLiteral("   "));
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(screen->errorLabel()->text(),
             QStringLiteral("Falta cargar los dos jugadores de la pareja 3"));
    type(screen->pairCards().at(2)->second()->field(), QStringLiteral("Beto"));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), quickPath).size(), 1);
    const QJsonObject body = bodiesOf(*standin_, QStringLiteral("POST"), quickPath).first();
    QCOMPARE(body.value("kind").toString(), QStringLiteral("single_elimination"));
    // Six pairs do not fill a power of two, so the draw goes up to 8; the pairs sent stay 6.
    QCOMPARE(body.value("settings").toObject().value("draw_size").toInt(), 8);
    const QJsonArray pairs = body.value("pairs").toArray();
    QCOMPARE(pairs.size(), 6);
    // The whole object is compared, so a typed place sends its name and no user id key, and the
    // blanks typed around Ju0a are gone.
    QCOMPARE(pairs.at(0).toObject(),
             (QJsonObject{{"player1_name", "Ju0a"}, {"player2_name", "Ju0b"}}));
    // The new tournament's id is part of the location and not known beforehand, so only the ending
    // is checked.
    QTRY_VERIFY(opened.router().location().endsWith(QStringLiteral("/agenda")));
    // A new location: the quick creation is gone from the stack, the list is under the agenda.
    QVERIFY(!opened.router().stackLocations().contains(routes::quickTournament()));
    QCOMPARE(opened.router().stackLocations().first(), routes::tournaments());
    // The requests were cleared before the creation, so this GET is a fresh read of the list and
    // not the one from an earlier visit.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        QStringLiteral("/api/clubs/club-demo/tournaments")) > 0);
  }

  // The quick tournament has no days yet: its agenda asks for them, and then draws its grid.
  void aQuickTournamentsAgendaAsksForItsDays() {
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    FIND_CHILD(TextField, name, screen, "quickNameTextField");
    FIND_CHILD(MaterialButton, create, screen, "createButton");
    type(name, QStringLiteral("Relampago del viernes"));
    fillPairs(screen, 4);
    QTest::mouseClick(create, Qt::LeftButton);
    QVERIFY(waitUntil(
        [&] { return opened.router().location().endsWith(QStringLiteral("/agenda")); }, 10000));
    auto *agenda = waitForPage<TournamentAgendaScreen>(*opened);
    QVERIFY(agenda);
    MaterialButton *define = nullptr;
    // The lookup sits inside the waiting condition, so it is repeated on each pass until the
    // button exists and is shown. The null test comes first and guards the call to isVisible.
    QTRY_VERIFY((define = agenda->findChild<MaterialButton *>(
                     QStringLiteral("defineDatesButton"))) != nullptr &&
                define->isVisible());
    // Cleared so that the PUT counted further down can only come from choosing the dates.
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(define, Qt::LeftButton);
    // Read once and used both for the picks and for the expected values, so a midnight passing
    // during the test cannot split them.
    const QDate today = QDate::currentDate();
    for (const QDate &day : {today, today.addDays(1)}) {
      // The first day's calendar closes before the last day's opens.
      QPointer<DialogShell> dialog;
      // A finished dialog may still be found as a child of the window for a moment. Skipping
      // finished ones keeps the second round from taking the first day's dialog. The QPointer
      // turns null by itself if the dialog is deleted.
      QTRY_VERIFY((dialog = opened.window()->findChild<DialogShell *>(
                       QStringLiteral("datePickerDialog"))) &&
                  !dialog->isFinished());
      FIND_CHILD(QCalendarWidget, calendar, dialog, "datePickerCalendar");
      calendar->setSelectedDate(day);
      FIND_CHILD(MaterialButton, accept, dialog, "acceptButton");
      QTest::mouseClick(accept, Qt::LeftButton);
      // Both endings count as closed: already deleted, or finished and still waiting for deletion.
      // The null test must come first, since isFinished needs a living dialog.
      QTRY_VERIFY(dialog.isNull() || dialog->isFinished());
    }
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(!define->isVisible());
    QTRY_VERIFY(agenda->counterBar()->isVisible());
    // The id is cut out of the location: split at the slashes, piece 0 is the empty text before
    // the first one, piece 1 the section and piece 2 the id.
    const QList<QJsonObject> puts =
        bodiesOf(*standin_, QStringLiteral("PUT"),
                 QStringLiteral("/api/clubs/club-demo/tournaments/") +
                     opened.router().location().section(QLatin1Char('/'), 2, 2));
    // Both days travel in a single PUT, not one for each dialog. The check also guards the index 0
    // used below.
    QCOMPARE(puts.size(), 1);
    // The moment is turned to local time before its date is taken, because the date in UTC can
    // differ: 23:59 at UTC-3 is 02:59 of the next day in UTC.
    QCOMPARE(QDateTime::fromString(puts[0].value("starts_at").toString(), Qt::ISODate)
                 .toLocalTime()
                 .date(),
             today);
    QCOMPARE(QDateTime::fromString(puts[0].value("ends_at").toString(), Qt::ISODate)
                 .toLocalTime()
                 .date(),
             today.addDays(1));
  }

  void aSuperNSendsItsPairsCount() {
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    FIND_CHILD(Chip, superN, screen, "kindChip_super_n");
    // The quick creation offers no chip for an americano.
    QVERIFY(!screen->findChild<Chip *>(QStringLiteral("kindChip_americano")));
    QTest::mouseClick(superN, Qt::LeftButton);
    QTRY_COMPARE(screen->kind(), QStringLiteral("super_n"));
    type(screen->findChild<TextField *>(QStringLiteral("quickNameTextField")),
         QStringLiteral("Super del viernes"));
    // Done after the kind is chosen. Ten pairs must come out as pairs_count 10 in the settings,
    // not as a draw size.
    fillPairs(screen, 10);
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, createButton, screen, "createButton");
    QTest::mouseClick(createButton, Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), quickPath).size(), 1);
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), quickPath)
                 .first()
                 .value("settings")
                 .toObject()
                 .value("pairs_count")
                 .toInt(),
             10);
  }

  void theCountStaysWithinTwoAndThirtyTwo() {
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, minus, screen, "fewerPairsButton");
    FIND_CHILD(MaterialButton, plus, screen, "morePairsButton");
    screen->setPairsCount(2);
    QTRY_VERIFY(!minus->isEnabled());
    // Too high a count is not refused but held at the upper limit: 40 gives 32 pairs, and the
    // button for more is then disabled, as the one for fewer is at 2.
    screen->setPairsCount(40);
    QTRY_COMPARE(screen->pairs().size(), 32);
    QTRY_VERIFY(!plus->isEnabled());
  }

  void aPlaceSearchesTheDirectoryFromTwoCharactersAndTakesAUser() {
    const QJsonArray players =
        standin_.send("GET", QStringLiteral("/api/players")).json().toArray();
    QVERIFY(!players.isEmpty());
    const QString someone = players.first().toObject().value("display_name").toString();
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    QTRY_VERIFY(!screen->pairCards().isEmpty());
    PlayerSlot *slot = screen->pairCards().first()->first();
    // The test itself asked for this path above; clearing lets the count of zero below speak for
    // the slot alone.
    QVERIFY(standin_->clearRequests());
    QTest::keyClicks(slot->field()->lineEdit(), someone.left(1));
    QTRY_COMPARE(slot->lineLabel()->text(), QStringLiteral("Nombre libre (no está en la app)"));
    // One character asks nothing.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/api/players")), 0);
    // Characters 2 and 3 of the name, which makes three typed in all and crosses the limit of two.
    // How many searches go out depends on timing, so at least one is asked for below.
    QTest::keyClicks(slot->field()->lineEdit(), someone.mid(1, 2));
    QTRY_VERIFY(!slot->results().isEmpty());
    QVERIFY(countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/api/players")) >= 1);
    QTest::mouseClick(slot->results().first(), Qt::LeftButton);
    // Choosing a result puts the directory user into the screen's own pairs, which are what a
    // creation reads, and closes the result list.
    QTRY_VERIFY(screen->pairs().first().first.user.has_value());
    QTRY_COMPARE(slot->lineLabel()->text(), QStringLiteral("Jugador del sistema"));
    QTRY_VERIFY(slot->results().isEmpty());
    // The next keystroke makes it a typed name again.
    QTest::keyClicks(slot->field()->lineEdit(), QStringLiteral("x"));
    // Editing the text drops the chosen user; otherwise the name on show and the id sent could
    // belong to different people.
    QTRY_VERIFY(!screen->pairs().first().first.user.has_value());
  }

  void aRefusalShowsTheServicesWords() {
    // Set up before the screen opens and tied to POST on this path, so the panel's other requests
    // are answered as usual.
    QVERIFY(standin_->fail(quickPath, 422, QJsonObject{{"detail", "Hay parejas repetidas"}},
                           QStringLiteral("POST"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::quickTournament());
    QVERIFY(opened);
    TournamentQuickCreateScreen *screen = openQuick(opened);
    QVERIFY(screen);
    type(screen->findChild<TextField *>(QStringLiteral("quickNameTextField")),
         QStringLiteral("Copa"));
    // Two pairs is the smallest count allowed, and with all places named the local checks pass, so
    // the message can only come from the service.
    fillPairs(screen, 2);
    auto *create = screen->findChild<MaterialButton *>(QStringLiteral("createButton"));
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_COMPARE(screen->errorLabel()->text(), QStringLiteral("Hay parejas repetidas"));
    // After a refusal the button is free again and the screen stays open, so the typed pairs can
    // be corrected and sent once more.
    QTRY_VERIFY(!create->isBusy());
    QCOMPARE(opened.router().location(), routes::quickTournament());
  }
};

QTEST_MAIN(TestQuickCreateScreen)
#include "test_quick_create_screen.moc"
