// The open matches page on the real panel against the stand-in's demo club: the grid by the
// window's width, full matches, the add-players sheet and an empty answer.
#include "core/router/router.h"
#include "screens/common/player_search_panel.h"
#include "screens/open_matches/add_players_sheet.h"
#include "screens/open_matches/chosen_entries.h"
#include "screens/open_matches/open_match_card_values.h"
#include "screens/open_matches/open_matches_grid.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/open_matches/open_matches_screen.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"
#include "widgets/empty_state_card.h"
#include "widgets/floating_action_button.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString openMatchesPath = QStringLiteral("/api/clubs/club-demo/open-matches");
// A match the demo club has from the start, with three of its four places taken. Several tests
// rely on that: one addition fills it.
const QString demoMatch = QStringLiteral("club-demo-open-demo-1");

QString addPlayersPath(const QString &matchId) {
  return openMatchesPath + QLatin1Char('/') + matchId + QStringLiteral("/add-players");
}

// An open match of the demo club made as the players' app would make it.
QString createMatch(DemoStandin &standin, const QJsonArray &playerIds, const QJsonArray &guests,
                    int daysAhead) {
  // Counted from today, so the match lies ahead whenever the test runs. The grid test uses 3 and 4
  // days to have its two matches follow the demo one in that order.
  const QDate day = QDate::currentDate().addDays(daysAhead);
  // 19:00 local time is turned into UTC and written with milliseconds, the same form the panel
  // sends. The spots are what players and guests leave of four: one player gives 3, three players
  // and a guest give 0.
  QJsonObject body{{"starts_at", QDateTime(day, QTime(19, 0)).toUTC().toString(Qt::ISODateWithMs)},
                   {"ends_at", QDateTime(day, QTime(20, 30)).toUTC().toString(Qt::ISODateWithMs)},
                   {"min_category_level", 3},
                   {"max_category_level", 6},
                   {"spots_needed", 4 - int(playerIds.size() + guests.size())},
                   {"notify_matching_players", false},
                   {"court_id", "club-demo-court-2"}};
  // An empty list is left out of the body, as the creation form does, instead of being sent empty.
  if (!playerIds.isEmpty()) {
    body.insert("player_ids", playerIds);
  }
  if (!guests.isEmpty()) {
    body.insert("external_guests", guests);
  }
  const StandinReply reply = standin.send("POST", openMatchesPath + QStringLiteral("/admin"), body);
  // Any status other than 201 gives an empty id, which callers must check before they look for a
  // card with it.
  return reply.status == 201 ? reply.object().value("id").toString() : QString();
}

// Pictures for a person to look at: build/…/tests/open_matches/open_match_shots.
QString shotsFolder() {
  // The folder sits beside the test program, so the pictures stay in the build tree; mkpath also
  // succeeds when the folder exists already.
  const QString shots =
      QCoreApplication::applicationDirPath() + QStringLiteral("/open_match_shots");
  QDir().mkpath(shots);
  return shots;
}

} // namespace

class TestOpenMatchesScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Gives the page once its list has arrived, or null when the opened screen is another one. The
  // result of the wait is dropped, so a test that depends on the data phase checks it itself, as
  // the empty answer test does.
  static OpenMatchesScreen *loaded(OpenedScreen &opened) {
    auto *screen = opened.screenAs<OpenMatchesScreen>();
    if (!screen) {
      return nullptr;
    }
    (void)waitUntil([&] { return screen->content()->phase() == AsyncContent::Phase::data; });
    return screen;
  }

  // Opens the demo match's sheet from its card's button.
  static AddPlayersSheet *openSheet(OpenedScreen &opened, OpenMatchesScreen *screen,
                                    const QString &matchId) {
    // The rectangle is not valid until the card is laid out, and stays so for a full match, which
    // has no button; in that case the wait runs out and the caller gets null.
    OpenMatchesGrid *grid = screen->grid();
    if (!waitUntil([&] { return grid->addButtonRectOf(matchId).isValid(); })) {
      return nullptr;
    }
    // The rectangle is in the coordinates of the grid's viewport, so the click is sent to the
    // viewport and not to the grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->addButtonRectOf(matchId).center());
    AddPlayersSheet *sheet = nullptr;
    (void)waitUntil([&] {
      // Looked up anew on each pass, because the sheet comes into being only after the click.
      sheet = opened.window()->findChild<AddPlayersSheet *>();
      return sheet && sheet->isVisible();
    });
    if (sheet) {
      // What follows clicks on buttons inside the sheet, so it has to have finished rising before
      // the caller gets it.
      waitRisen(opened.window()->findChild<BottomSheet *>());
    }
    return sheet;
  }

  // A missing label gives an empty text, so the comparison in the test fails with a message
  // instead of following a null pointer.
  static QString remainingText(AddPlayersSheet *sheet) {
    auto *label = sheet->findChild<QLabel *>(QStringLiteral("remainingPlacesLabel"));
    return label ? label->text() : QString();
  }

  // Goes through the whole dialog as a person would and returns false at the first step that does
  // not happen, so the caller's QVERIFY fails there. Name and phone are typed exactly as given,
  // spaces included.
  static bool addGuest(OpenedScreen &opened, AddPlayersSheet *sheet, const QString &name,
                       const QString &phone) {
    auto *button = sheet->findChild<MaterialButton *>(QStringLiteral("addGuestButton"));
    // The button is hidden once no place is left, so a guest cannot be added to a full choice this
    // way.
    if (!button || !button->isVisible()) {
      return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    DialogShell *dialog = nullptr;
    if (!waitUntil([&] {
          dialog = opened.window()->findChild<DialogShell *>(QStringLiteral("externalGuestDialog"));
          return dialog && dialog->isVisible();
        })) {
      return false;
    }
    // The dialog has to be in its final place before its button is clicked.
    waitCentred(dialog);
    auto *nameField = dialog->findChild<TextField *>(QStringLiteral("guestNameTextField"));
    auto *phoneField = dialog->findChild<TextField *>(QStringLiteral("guestPhoneTextField"));
    // The dialog must open with the cursor in the name field, and this checks it for each guest
    // added. The keys for the phone are sent to its field directly, so they need no click first.
    if (!nameField->lineEdit()->hasFocus()) {
      return false;
    }
    QTest::keyClicks(nameField->lineEdit(), name);
    QTest::keyClicks(phoneField->lineEdit(), phone);
    // The sheet and the dialog each have a button called "addGuestButton": the first opens the
    // dialog, this one accepts it. Searching from the dialog instead of the window tells them
    // apart.
    auto *addGuestButton = dialog->findChild<MaterialButton *>(QStringLiteral("addGuestButton"));
    if (!addGuestButton) {
      return false;
    }
    QTest::mouseClick(addGuestButton, Qt::LeftButton);
    // findChild also finds hidden widgets, so this waits until the dialog is gone, not merely out
    // of sight.
    return waitUntil([&] {
      return !opened.window()->findChild<DialogShell *>(QStringLiteral("externalGuestDialog"));
    });
  }

  // Picks the first player the search offers for the text.
  static bool addPlayer(OpenedScreen &opened, AddPlayersSheet *sheet, const QString &text) {
    // Takes whatever comes first in the results, so the text has to be narrow enough for the
    // player the test expects: "Mart" leads to player-2.
    auto *addAppPlayerButton =
        sheet->findChild<MaterialButton *>(QStringLiteral("addAppPlayerButton"));
    if (!addAppPlayerButton) {
      return false;
    }
    QTest::mouseClick(addAppPlayerButton, Qt::LeftButton);
    PlayerSearchPanel *panel = nullptr;
    if (!waitUntil([&] {
          panel = opened.window()->findChild<PlayerSearchPanel *>();
          return panel && panel->isVisible();
        })) {
      return false;
    }
    QTest::keyClicks(panel->queryField(), text);
    // Results alone are not enough: the list must be visible too, since the click below needs the
    // place of its first row.
    if (!waitUntil([&] { return !panel->results().isEmpty() && panel->list()->isVisible(); })) {
      return false;
    }
    const QRect first = panel->list()->visualRect(panel->list()->model()->index(0, 0));
    QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, {}, first.center());
    // Choosing a player closes the search by itself; a panel that stays open counts as a failure.
    return waitUntil([&] { return !opened.window()->findChild<PlayerSearchPanel *>(); });
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  // The opened screen is a local of each test and is gone by the time this runs, so the panel
  // never outlives the service it talks to.
  void cleanup() { standin_.stop(); }

  // One card a row on a phone, two on tablets and desktops, three on wide windows; the top bar
  // and floating button below 1100, the header above.
  void theGridFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // One width for each width class, two on either side of 1100, so the columns and the change
    // from top bar to header are checked together.
    QTest::newRow("phone") << 600 << 1;
    QTest::newRow("tablet") << 900 << 2;
    QTest::newRow("desktop") << 1200 << 2;
    QTest::newRow("wide") << 1500 << 3;
  }
  void theGridFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    // Together with the demo match these make the three cards that a row of three columns needs.
    const QString second = createMatch(standin_, {"player-2"}, {}, 3);
    const QString third = createMatch(standin_, {}, {}, 4);
    QVERIFY(!second.isEmpty() && !third.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::openMatches(), DemoUser::admin, width);
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    OpenMatchesGrid *grid = screen->grid();
    QTRY_COMPARE(grid->rows()->rowCount(), 3);
    QCOMPARE(grid->columns(), columns);
    // The third card is the last to be placed; its valid rectangle shows that the grid is laid out
    // and the positions below can be compared.
    QTRY_VERIFY(grid->cardRectOf(third).isValid());
    // The cards of one row share their top; the next row starts below.
    QList<int> tops;
    QList<int> lefts;
    for (const QString &id : {demoMatch, second, third}) {
      tops.append(grid->cardRectOf(id).top());
      lefts.append(grid->cardRectOf(id).left());
      // The height is the same at every width; only the width of a card changes with the columns.
      QCOMPARE(grid->cardRectOf(id).height(), 188);
    }
    // Compares a fact with an expectation: with two columns the second card shares the first one's
    // top and the third does not; with three all share it; with one none does.
    QCOMPARE(tops.at(1) == tops.at(0), columns >= 2);
    QCOMPARE(tops.at(2) == tops.at(0), columns >= 3);
    QVERIFY(lefts.at(1) > lefts.at(0) || columns == 1);
    // The cards of a row fill it, with 12 between them.
    if (columns >= 2) {
      // QRect::right() is the last column inside the rectangle, one less than left plus width,
      // hence the extra 1. A card from 0 with width 100 has right() 99; the next at 112 gives 112
      // - 99 - 1 = 12.
      QCOMPARE(lefts.at(1) - grid->cardRectOf(demoMatch).right() - 1, 12);
    }
    const bool compact = width < 1100;
    FIND_CHILD(AppBar, openMatchesAppBar, screen, "openMatchesAppBar");
    QCOMPARE(openMatchesAppBar->isVisible(), compact);
    FIND_CHILD(FloatingActionButton, newOpenMatchFab, screen, "newOpenMatchFab");
    QCOMPARE(newOpenMatchFab->isVisible(), compact);
    auto *header = screen->findChild<PageHeader *>(QStringLiteral("openMatchesHeader"));
    QCOMPARE(header->isVisible(), !compact);
    // Checked at every width, so the header keeps its count up to date even while it is hidden.
    QCOMPARE(header->subtitleLabel()->text(), QStringLiteral("3 partidos en curso"));
    // A picture of the page for a person to look at.
    QVERIFY(
        opened.window()->grab().save(shotsFolder() + QStringLiteral("/grid_%1.png").arg(columns)));
  }

  // Three players and a guest fill a match: the ring is full and green, "Completo" shows and
  // nothing adds players to it; the demo match, three of four, still offers the button.
  void aFullMatchShowsCompleto() {
    // Three players and one guest make four, so the match is sent with zero spots needed.
    const QString full =
        createMatch(standin_, {"player-2", "player-4", "player-5"},
                    {QJsonObject{{"name", "Pedro"}, {"phone", "+54 9 221 555 0199"}}}, 3);
    QVERIFY(!full.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::openMatches(), DemoUser::admin, 1500);
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    OpenMatchesGrid *grid = screen->grid();
    // cardOf gives null until the list has the match, so this wait comes before the lines that
    // follow the pointer.
    QTRY_VERIFY(grid->cardOf(full));
    QCOMPARE(grid->cardOf(full)->filled, 4);
    QVERIFY(grid->cardOf(full)->isFull());
    QVERIFY(!grid->addButtonRectOf(full).isValid());
    // The state has to reach screen readers as well, so "Completo" must end the description the
    // model gives for the match.
    QCOMPARE(grid->rows()
                 ->indexOf(full)
                 .data(Qt::AccessibleDescriptionRole)
                 .toString()
                 .endsWith(QStringLiteral("Completo")),
             true);
    QCOMPARE(grid->cardOf(demoMatch)->filled, 3);
    QVERIFY(grid->addButtonRectOf(demoMatch).isValid());

    // A tap on the full card opens no sheet, Enter neither.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cardRectOf(full).center());
    // Enter acts on the current card, so the full match is made current first; the key goes to the
    // grid itself, while the click goes to its viewport.
    grid->setCurrentIndex(grid->rows()->indexOf(full));
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!opened.window()->findChild<AddPlayersSheet *>());
  }

  // A player's face opens the player, also one the match does not describe.
  void aFaceOpensThePlayer() {
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    OpenMatchesGrid *grid = screen->grid();
    // Faces are numbered from 0, so this is the second one of the demo match, player-3.
    QTRY_VERIFY(grid->avatarRectOf(demoMatch, 1).isValid());
    QCOMPARE(grid->cardOf(demoMatch)->avatars.at(1).userId, QStringLiteral("player-3"));
    // The click lands 6 to the right of the centre, so the face has to answer beside its middle
    // too.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->avatarRectOf(demoMatch, 1).center() + QPoint(6, 0));
    QVERIFY(opened.waitAt(QStringLiteral("/players/player-3")));
  }

  // Confirming sends only what was chosen: guests alone send no "player_ids", players alone no
  // "external_guests"; the list is read again and the sheet closes.
  void confirmingSendsWhatWasChosen_data() {
    QTest::addColumn<bool>("guest");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("a guest only")
        << true
        << QJsonObject{{"external_guests",
                        QJsonArray{QJsonObject{{"name", "Ana Sosa"}, {"phone", "+54 221 555"}}}}};
    QTest::newRow("a player only") << false << QJsonObject{{"player_ids", QJsonArray{"player-2"}}};
  }
  void confirmingSendsWhatWasChosen() {
    QFETCH(bool, guest);
    QFETCH(QJsonObject, body);
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    AddPlayersSheet *sheet = openSheet(opened, screen, demoMatch);
    QVERIFY(sheet);
    // Three of four places are taken, 4 - 3 = 1, so a single choice uses up what is left in both
    // rows.
    QCOMPARE(remainingText(sheet), QStringLiteral("Queda 1 lugar"));
    auto *confirm = sheet->findChild<MaterialButton *>(QStringLiteral("confirmButton"));
    // With nothing chosen there is nothing to send, so the button stays disabled until the first
    // choice.
    QVERIFY(!confirm->isEnabled());
    // The guest is typed with spaces around name and phone, while the expected body has none: they
    // are trimmed before sending, and the space inside the name stays.
    if (guest) {
      QVERIFY(
          addGuest(opened, sheet, QStringLiteral("  Ana Sosa "), QStringLiteral("+54 221 555 ")));
    } else {
      QVERIFY(addPlayer(opened, sheet, QStringLiteral("Mart")));
    }
    QTRY_COMPARE(remainingText(sheet), QStringLiteral("Quedan 0 lugares"));
    FIND_CHILD(MaterialButton, addGuestButton, sheet, "addGuestButton");
    // With no place left both ways of adding disappear, so the sheet cannot take more than the
    // match holds; confirming remains possible.
    QVERIFY(!addGuestButton->isVisible());
    FIND_CHILD(MaterialButton, addAppPlayerButton, sheet, "addAppPlayerButton");
    QVERIFY(!addAppPlayerButton->isVisible());
    QVERIFY(confirm->isEnabled());
    // Drops the first read of the list and the search requests, so the counts below cover only
    // what confirming causes.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<AddPlayersSheet *>());
    const QList<QJsonObject> sent = bodiesOf(*standin_, "POST", addPlayersPath(demoMatch));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), body);
    // The card may be missing for a moment while the list is read again, so the pointer is checked
    // on each try before it is used.
    QTRY_VERIFY(screen->grid()->cardOf(demoMatch) && screen->grid()->cardOf(demoMatch)->isFull());
    // Counted only after the card shows as full, when the new list has arrived: one confirmation
    // must cause exactly one reading.
    QCOMPARE(countOf(*standin_, "GET", openMatchesPath), 1);
  }

  // The places left count down with each choice, and a choice taken out gives its place back;
  // the search never offers who is in the match or chosen already.
  void thePlacesLeftCountDown() {
    // Two players leave 4 - 2 = 2 places, enough for one player and one guest. Player-1 and
    // player-3 are in the match, so the search must not offer them.
    const QString two = createMatch(standin_, {"player-1", "player-3"}, {}, 3);
    QVERIFY(!two.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    AddPlayersSheet *sheet = openSheet(opened, screen, two);
    QVERIFY(sheet);
    QCOMPARE(remainingText(sheet), QStringLiteral("Quedan 2 lugares"));
    QVERIFY(addPlayer(opened, sheet, QStringLiteral("Mart")));
    QTRY_COMPARE(remainingText(sheet), QStringLiteral("Queda 1 lugar"));
    // The text "Mart" led to player-2, which is why the loop over the results below rules out that
    // id as well.
    QCOMPARE(sheet->chosen().players().first().userId, QStringLiteral("player-2"));

    // "a" finds Lucía, Martín, Sofía, Camila…: the two in the match and Martín are left out.
    FIND_CHILD(MaterialButton, addAppPlayerButton, sheet, "addAppPlayerButton");
    QTest::mouseClick(addAppPlayerButton, Qt::LeftButton);
    PlayerSearchPanel *panel = nullptr;
    // The inner parentheses hold the assignment, which is repeated with the lookup until the panel
    // exists.
    QTRY_VERIFY((panel = opened.window()->findChild<PlayerSearchPanel *>()));
    QTest::keyClicks(panel->queryField(), QStringLiteral("ar"));
    // Waits until an answer is on show; before that the results are empty and the loop below would
    // have nothing to check. The two letters typed must lead to one shown answer, not two.
    QTRY_COMPARE(panel->shownAnswers(), 1);
    for (const PlayerSearchResult &offered : panel->results()) {
      QVERIFY(offered.userId != QStringLiteral("player-1"));
      QVERIFY(offered.userId != QStringLiteral("player-3"));
      QVERIFY(offered.userId != QStringLiteral("player-2"));
    }
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    // The panel has to be gone before addGuest clicks on the sheet beneath it.
    QTRY_VERIFY(!opened.window()->findChild<PlayerSearchPanel *>());

    QVERIFY(addGuest(opened, sheet, QStringLiteral("Pedro"), QStringLiteral("221 555")));
    QTRY_COMPARE(remainingText(sheet), QStringLiteral("Quedan 0 lugares"));
    // The rows take the height they need, however many come.
    for (ListTileCard *row : sheet->findChildren<ListTileCard *>()) {
      // Heights settle only after the new rows are laid out, so each row is given time to reach
      // the height it asks for.
      QTRY_VERIFY(row->height() >= row->sizeHint().height());
    }
    // A picture of the sheet for a person to look at.
    QVERIFY(opened.window()->grab().save(shotsFolder() + QStringLiteral("/sheet.png")));
    QVERIFY(!addAppPlayerButton->isVisible());
    auto *guestRow = sheet->findChild<ListTileCard *>(QStringLiteral("chosenGuestRow"));
    QVERIFY(guestRow);
    QCOMPARE(guestRow->subtitleLabel()->text(), QStringLiteral("221 555"));
    // Removing the guest frees one of the two places taken: from 0 left back to 1.
    QTest::mouseClick(guestRow->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(remainingText(sheet), QStringLiteral("Queda 1 lugar"));
    FIND_CHILD(MaterialButton, addGuestButton, sheet, "addGuestButton");
    // The buttons follow the places in both directions: hidden at 0, shown again as soon as one is
    // free.
    QVERIFY(addGuestButton->isVisible());
  }

  // A guest needs a name and a phone: without one "Agregar" leaves the dialog open.
  void aGuestWithoutPhoneIsNotAdded() {
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    AddPlayersSheet *sheet = openSheet(opened, screen, demoMatch);
    QVERIFY(sheet);
    FIND_CHILD(MaterialButton, addGuestButton, sheet, "addGuestButton");
    QTest::mouseClick(addGuestButton, Qt::LeftButton);
    DialogShell *dialog = nullptr;
    QTRY_VERIFY((
        dialog = opened.window()->findChild<DialogShell *>(QStringLiteral("externalGuestDialog"))));
    waitCentred(dialog);
    FIND_CHILD(TextField, guestNameTextField, dialog, "guestNameTextField");
    QTest::keyClicks(guestNameTextField->lineEdit(), QStringLiteral("Pedro"));
    FIND_CHILD(TextField, guestPhoneTextField, dialog, "guestPhoneTextField");
    // Spaces alone count as no phone, so filling the field with blanks does not get past the
    // check.
    QTest::keyClicks(guestPhoneTextField->lineEdit(), QStringLiteral("   "));
    FIND_CHILD(MaterialButton, addGuest, dialog, "addGuestButton");
    QTest::mouseClick(addGuest, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // The dialog staying open is not enough; the sheet must not have taken the incomplete guest
    // either.
    QCOMPARE(sheet->chosen().count(), 0);
    FIND_CHILD(MaterialButton, cancelButton, dialog, "cancelButton");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    // Cancelling must remove the dialog and also leave the choices untouched, even with a name
    // typed in.
    QTRY_VERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("externalGuestDialog")));
    QCOMPARE(sheet->chosen().count(), 0);
  }

  // A refused addition says why and keeps the sheet with its choices, to confirm again.
  void aRefusedAdditionKeepsTheChoices() {
    // Set before the page opens. The final 1 limits the refusal to one request, so the first
    // confirmation gets the 409 and the second goes through.
    QVERIFY(standin_->fail(addPlayersPath(demoMatch), 409,
                           QJsonObject{{"detail", "El partido ya está completo"}}, "POST", 1));
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    AddPlayersSheet *sheet = openSheet(opened, screen, demoMatch);
    QVERIFY(sheet);
    QVERIFY(addGuest(opened, sheet, QStringLiteral("Pedro"), QStringLiteral("221 555")));
    auto *confirm = sheet->findChild<MaterialButton *>(QStringLiteral("confirmButton"));
    QTRY_VERIFY(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The message shown is the "detail" from the refusal's body, word for word.
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("El partido ya está completo"));
    // The same object as before, not a new sheet with the choices put back; that is why the
    // pointers are compared.
    QVERIFY(opened.window()->findChild<AddPlayersSheet *>() == sheet);
    QCOMPARE(sheet->chosen().count(), 1);
    // The button must come back after the refusal, or the choices kept in the sheet could not be
    // sent again.
    QTRY_VERIFY(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<AddPlayersSheet *>());
    QCOMPARE(bodiesOf(*standin_, "POST", addPlayersPath(demoMatch)).size(), 2);
  }

  // An answer without a body, 204 or an empty 200, is no open match: the empty card, not a
  // failure.
  void anEmptyAnswerShowsTheEmptyCard_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("204") << 204;
    QTest::newRow("empty 200") << 200;
  }
  void anEmptyAnswerShowsTheEmptyCard() {
    QFETCH(int, status);
    // Here fail() replaces the answer to the list with a successful status. Unlike in the refusal
    // test no count is given.
    QVERIFY(standin_->fail(openMatchesPath, status, QJsonValue(QString()), "GET"));
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    OpenMatchesScreen *screen = loaded(opened);
    QVERIFY(screen);
    // The page has to end in the data phase: no content is a valid list with no matches, so the
    // grid gives way to the card.
    QCOMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    auto *empty = screen->findChild<EmptyStateCard *>(QStringLiteral("noOpenMatchesCard"));
    QTRY_VERIFY(empty->isVisible());
    QCOMPARE(empty->titleLabel()->text(), QStringLiteral("No hay partidos abiertos"));
    QVERIFY(!screen->grid()->isVisible());
    FIND_CHILD(PageHeader, pageHeader, screen);
    // The header counts zero matches and therefore shows the invitation that
    // headerCountsTheMatches expects for 0.
    QCOMPARE(pageHeader->subtitleLabel()->text(),
             QStringLiteral("Creá uno para que los jugadores se sumen"));
    // Its button leads to the creation form.
    QTest::mouseClick(
        screen->findChild<MaterialButton *>(QStringLiteral("newFirstOpenMatchButton")),
        Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::newOpenMatch()));
  }
};

// The page is made of widgets and is clicked, typed into and grabbed, so a full application is
// needed here.
QTEST_MAIN(TestOpenMatchesScreen)
#include "test_open_matches_screen.moc"
