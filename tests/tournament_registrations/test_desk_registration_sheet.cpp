// The desk registration sheet against the fake service: what it asks for and in which order,
// what each way of registering sends, the pair numbers of a published draw, and the search of
// players with its pause, its few hits and its out-of-date answers.
#include "core/http/build_http_client.h"
#include "core/ui/single_shot_timer.h"
#include "repositories/matches_repository.h"
#include "repositories/tournaments_repository.h"
#include "screens/common/auth_error_panel.h"
#include "screens/tournaments/registrations/admin_register_sheet.h"
#include "screens/tournaments/registrations/pair_number_grid.h"
#include "screens/tournaments/registrations/player_search_field.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/segmented_button.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// The ids in both paths must match the clubId and tournamentId that open() puts in the request, or
// the fake service would not recognise the calls.
const QString searchPath = QStringLiteral("/clubs/c1/players/search");
const QString registerPath = QStringLiteral("/clubs/c1/tournaments/t1/admin-register");

// The number runs through every field, so a test can tell from "player-12" or "Jugador 12" which
// record was chosen.
QJsonObject player(int n) {
  return {{"user_id", QStringLiteral("player-%1").arg(n)},
          {"display_name", QStringLiteral("Jugador %1").arg(n)},
          {"email", QStringLiteral("jugador%1@example.com").arg(n)}};
}

// Consecutive players beginning at from: players(11, 3) gives 11, 12 and 13, so the hit at index 1
// is player-12.
QJsonArray players(int from, int count) {
  QJsonArray list;
  for (int n = from; n < from + count; ++n) {
    list.append(player(n));
  }
  return list;
}

// The body of a successful registration, sent with status 201 by the tests that let the sheet
// finish.
QJsonObject registered() {
  return {{"id", "r9"},
          {"status", "registered"},
          {"tournament_id", "t1"},
          {"club_id", "c1"},
          {"registered_at", "2026-03-01T10:00:00Z"}};
}

// Builds the bracket through the JSON parser, as it would come from the service. Without a size
// the key "draw_size" is left out altogether instead of being sent as null.
std::optional<BracketOut> draw(bool published, std::optional<int> size) {
  QJsonObject json{{"kind", "single_elimination"},
                   {"total_rounds", 3},
                   {"tournament_id", "t1"},
                   {"published", published},
                   {"rounds", QJsonArray{}}};
  if (size) {
    json.insert("draw_size", *size);
  }
  return BracketOut::fromJson(json);
}

QStringList names(const QList<PlayerSearchResult> &found) {
  QStringList shown;
  for (const PlayerSearchResult &one : found) {
    shown << one.displayName;
  }
  return shown;
}

// Sends real key events to the inner line edit, so the field reacts as it does to a user. The text
// is added to what is already there: typing "j" and then "u" leaves "ju".
void type(TextField *field, const QString &text) {
  QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

// Each test opens the sheet over a window of its own, drives its controls with clicks and keys,
// and checks both what the sheet shows and what the fake service recorded. The search pause runs
// on FakeTimers, so tests move it forward by hand, while answers still arrive through the event
// loop and are awaited with the QTRY macros.
class TestDeskRegistrationSheet : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Parent of the sheet, and where open() looks for it.
  std::unique_ptr<QWidget> window_;
  // The running task of the sheet. It stays pending while the sheet is open and holds true after a
  // successful registration.
  std::unique_ptr<PendingTask<std::optional<bool>>> sheet_;

  // Shows the sheet with a client pointed at the fake service, keeps its task in sheet_ and waits
  // for the widget to appear in the window. It returns null if the sheet does not appear in time,
  // so callers check the pointer before using it. By default there is no bracket, no taken number
  // and no price.
  AdminRegisterSheet *open(const QString &kind, std::optional<BracketOut> bracket = std::nullopt,
                           QSet<int> taken = {}, bool hasPrice = false) {
    const auto client = buildHttpClient(fake_->baseUrl(), QStringLiteral("tok"));
    AdminRegisterRequest request{.tournaments = std::make_shared<TournamentsRepository>(client),
                                 .matches = std::make_shared<MatchesRepository>(client),
                                 .container = std::nullopt,
                                 .clubId = QStringLiteral("c1"),
                                 .tournamentId = QStringLiteral("t1"),
                                 .context = DeskRegistrationContext{.kind = kind,
                                                                    .bracket = std::move(bracket),
                                                                    .takenNumbers = taken,
                                                                    .hasPrice = hasPrice}};
    sheet_ = std::make_unique<PendingTask<std::optional<bool>>>(
        showAdminRegisterSheet(window_.get(), std::move(request)));
    AdminRegisterSheet *sheet = nullptr;
    (void)waitUntil([&] {
      // The result of the wait is ignored because the pointer already tells: it stays null when
      // the wait runs out.
      sheet = window_->findChild<AdminRegisterSheet *>();
      return sheet != nullptr;
    });
    return sheet;
  }

  // The body of the latest registration sent. With none sent it is an empty object, so a
  // comparison fails with a readable difference instead of reading the last item of an empty list.
  QJsonObject sentBody() const {
    const QList<RecordedRequest> sent = fake_->requestsTo("POST", registerPath);
    return sent.isEmpty() ? QJsonObject() : sent.last().jsonObject();
  }

  // Finds a player through the field: the text typed, the pause over, the answer shown, the
  // hit of that name chosen.
  void pick(FakeTimers &timers, PlayerSearchField *field, const QString &text, int hit) {
    // Waiting for the count to grow by one ties the wait to this search; hits left from an earlier
    // search could not satisfy it.
    const int before = field->answers();
    type(field->textField(), text);
    timers.advance(PlayerSearchField::pauseMs);
    QTRY_COMPARE(field->answers(), before + 1);
    // A failed check returns from this helper only, and the calling test goes on to its next line
    // with the failure recorded.
    QVERIFY(hit < field->hitRows().size());
    QTest::mouseClick(field->hitRows().at(hit), Qt::LeftButton);
    QVERIFY(field->selected().has_value());
  }

private slots:
  // Runs before each test, so recorded requests and prepared replies do not carry over. The window
  // has to be exposed because many checks read isVisible() and send mouse clicks.
  void init() {
    fake_ = std::make_unique<FakeService>();
    window_ = std::make_unique<QWidget>();
    window_->resize(900, 900);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Tears down in the reverse order of creation: the task, then the window that holds the sheet,
  // then the service that its client talks to.
  void cleanup() {
    sheet_.reset();
    window_.reset();
    fake_.reset();
  }

  // Walks through the checks one failure at a time: holder, partner, then pair number. Each step
  // mends only the current complaint, so the next message proves the order.
  void theChecksAskInOrderAndSendNothing() {
    AdminRegisterSheet *sheet = open("single_elimination", draw(true, 8));
    QVERIFY(sheet);
    fake_->on("POST", registerPath).reply(201, registered());
    FIND_CHILD(AuthErrorPanel, panel, sheet, "adminRegisterErrorPanel");
    QVERIFY(!panel->isVisible());
    // Reads the error right after the click, without waiting, since these checks are made before
    // anything is sent. The message must be the same in the sheet and in its visible panel.
    const auto submitShows = [&](const QString &error) {
      QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
      return sheet->errorText() == error && panel->isVisible() && panel->text() == error;
    };
    QVERIFY(submitShows("Buscá y elegí al jugador"));
    sheet->holderSourceControl()->segment(1)->click();
    // Three spaces count as no name.
    type(sheet->holderNameField(), "   ");
    QVERIFY(submitShows("Ingresá el nombre del jugador"));
    // This is typed after the three spaces, so the field holds "   Ana Paz". The body below
    // expects "Ana Paz", which shows that the name is trimmed before it is sent.
    type(sheet->holderNameField(), "Ana Paz");
    QVERIFY(submitShows("Buscá y elegí a la pareja"));
    // Moves from a partner found by search to one given by name, so the message changes with the
    // kind of partner.
    sheet->modeControl()->segment(1)->click();
    QVERIFY(submitShows("Ingresá el nombre de la pareja"));
    type(sheet->partnerNameField(), " Bruno Sol ");
    QVERIFY(submitShows("Elegí un número de pareja"));
    // The service had a reply ready, so a request sent by mistake would have been recorded here.
    QCOMPARE(fake_->requestsTo("POST", registerPath).size(), 0);

    // Chips start at number 1, so index 2 is the number 3 expected in the body.
    QTest::mouseClick(sheet->pairNumberGrid()->chips().at(2), Qt::LeftButton);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    // The error goes as the request leaves.
    QCOMPARE(sheet->errorText(), QString());
    QTRY_VERIFY(sheet_->isDone());
    QCOMPARE(sheet_->value(), std::optional(true));
    // Both people were given by name, so the body has no user ids, and without a price the payment
    // method is "skip".
    QCOMPARE(sentBody(), (QJsonObject{{"payment_method", "skip"},
                                      {"holder_external_name", "Ana Paz"},
                                      {"partner_external_name", "Bruno Sol"},
                                      {"pair_number", 3}}));
  }

  // The mode is the index of the segment to press: 0 for a partner from the app, 1 for one given
  // by name, 2 for none yet. With -1 the sheet must have no mode control at all. The price decides
  // between "cash" and "skip".
  void eachWayOfRegisteringSendsItsKeys_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasPrice");
    QTest::addColumn<QJsonObject>("body");
    // The holder is the first hit of players(1, 3), player-1, and the partner the second hit of
    // players(11, 3), player-12.
    QTest::newRow("with a partner of the app") << "single_elimination" << 0 << true
                                               << QJsonObject{{"payment_method", "cash"},
                                                              {"user_id", "player-1"},
                                                              {"partner_user_id", "player-12"}};
    QTest::newRow("with a partner without the app")
        << "league" << 1 << false
        << QJsonObject{{"payment_method", "skip"},
                       {"user_id", "player-1"},
                       {"partner_external_name", "Bruno Sol"}};
    QTest::newRow("looking for a partner")
        << "league" << 2 << false
        << QJsonObject{{"payment_method", "skip"}, {"user_id", "player-1"}};
    // A published draw still gives an americano player no number and no partner.
    QTest::newRow("americano") << "americano" << -1 << true
                               << QJsonObject{{"payment_method", "cash"}, {"user_id", "player-1"}};
  }
  void eachWayOfRegisteringSendsItsKeys() {
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, hasPrice);
    QFETCH(QJsonObject, body);
    FakeTimers timers;
    fake_->on("GET", searchPath).reply(200, players(1, 3));
    fake_->on("POST", registerPath).reply(201, registered());
    // Only the americano row gets a published draw with a size, the very conditions that give an
    // elimination sheet its number grid. No row may show a grid.
    AdminRegisterSheet *sheet =
        open(kind, kind == u"americano" ? draw(true, 8) : std::nullopt, {}, hasPrice);
    QVERIFY(sheet);
    QCOMPARE(sheet->modeControl() == nullptr, mode < 0);
    // The heading must be missing exactly when the control is, so no title is left standing over
    // nothing.
    QVERIFY(!sheet->findChild<QLabel *>("modeHeading") == (mode < 0));
    QVERIFY(!sheet->pairNumberGrid());
    QCOMPARE(sheet->paymentControl() != nullptr, hasPrice);
    pick(timers, sheet->holderSearch(), "ju", 0);
    if (mode >= 0) {
      sheet->modeControl()->segment(mode)->click();
      // Both partner inputs and the note exist in every mode and only their visibility changes, so
      // just one of the three is seen at a time.
      QCOMPARE(sheet->partnerSearch()->isVisible(), mode == 0);
      QCOMPARE(sheet->partnerNameField()->isVisible(), mode == 1);
      FIND_CHILD(QLabel, note, sheet, "soloNoteLabel");
      QCOMPARE(note->isVisible(), mode == 2);
    }
    if (mode == 0) {
      // Prepared after the holder has been found, so the same search text now brings different
      // players and the two picks cannot be confused.
      fake_->on("GET", searchPath).reply(200, players(11, 3));
      pick(timers, sheet->partnerSearch(), "ju", 1);
    }
    if (mode == 1) {
      type(sheet->partnerNameField(), "Bruno Sol");
    }
    // The first payment segment is the one that sends "cash".
    if (hasPrice) {
      sheet->paymentControl()->segment(0)->click();
    }
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet_->isDone());
    QCOMPARE(sheet_->value(), std::optional(true));
    // The whole body is compared, so an extra key, such as a partner left over from another mode,
    // fails as surely as a missing one.
    QCOMPARE(sentBody(), body);
  }

  // With 2 and 5 taken out of 8, all eight chips are still shown, but those two are marked and
  // disabled.
  void takenNumbersAreStruckThroughAndCannotBeChosen() {
    fake_->on("POST", registerPath).reply(201, registered());
    AdminRegisterSheet *sheet = open("single_elimination", draw(true, 8), {2, 5});
    QVERIFY(sheet);
    PairNumberGrid *grid = sheet->pairNumberGrid();
    QVERIFY(grid);
    QCOMPARE(grid->chips().size(), 8);
    for (int number = 1; number <= 8; ++number) {
      PairNumberChip *chip = grid->chips().at(number - 1);
      const bool taken = number == 2 || number == 5;
      QCOMPARE(chip->text(), QString::number(number));
      QCOMPARE(chip->isTaken(), taken);
      QCOMPARE(chip->isEnabled(), !taken);
    }
    // Index 1 is number 2, which is taken, so the click leaves the draft without a number.
    QTest::mouseClick(grid->chips().at(1), Qt::LeftButton);
    QCOMPARE(sheet->draft().pairNumber, std::nullopt);
    // The second click on the same chip must not undo the choice: number 4 stays chosen.
    QTest::mouseClick(grid->chips().at(3), Qt::LeftButton);
    QTest::mouseClick(grid->chips().at(3), Qt::LeftButton);
    QCOMPARE(sheet->draft().pairNumber, std::optional(4));
    QVERIFY(grid->chips().at(3)->isChecked());
    // Choosing 7 releases 4, so no more than one number is checked.
    QTest::mouseClick(grid->chips().at(6), Qt::LeftButton);
    QCOMPARE(sheet->draft().pairNumber, std::optional(7));
    QVERIFY(!grid->chips().at(3)->isChecked());
  }

  // A published draw that does not say its size shows no numbers; the registration goes
  // through without one.
  void aDrawWithoutSizeRegistersWithoutNumber() {
    fake_->on("POST", registerPath).reply(201, registered());
    AdminRegisterSheet *sheet = open("single_elimination", draw(true, std::nullopt));
    QVERIFY(sheet);
    QVERIFY(!sheet->pairNumberGrid());
    QVERIFY(!sheet->findChild<QLabel *>("pairNumberHeading"));
    sheet->holderSourceControl()->segment(1)->click();
    type(sheet->holderNameField(), "Ana Paz");
    // The third mode asks for no partner, so the holder's name is enough to send, and the body
    // carries neither a partner nor a pair number.
    sheet->modeControl()->segment(2)->click();
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet_->isDone());
    QCOMPARE(sheet_->value(), std::optional(true));
    QCOMPARE(sentBody(),
             (QJsonObject{{"payment_method", "skip"}, {"holder_external_name", "Ana Paz"}}));
  }

  // A refusal by the service must leave the sheet open, its fields filled and its button usable,
  // so that the desk can try again without typing everything anew.
  void aRefusalKeepsTheSheetAndWhatWasEntered() {
    FakeTimers timers;
    fake_->on("POST", registerPath)
        .reply(409, QJsonObject{{"detail", "El torneo ya tiene el cupo completo"}});
    // The replies are used in the order they were prepared: the first attempt gets the 409, the
    // second this one. It is held back so that the busy state can be observed before the answer
    // arrives.
    fake_->on("POST", registerPath).reply(201, registered()).hold();
    AdminRegisterSheet *sheet = open("league");
    QVERIFY(sheet);
    sheet->holderSourceControl()->segment(1)->click();
    type(sheet->holderNameField(), "Ana Paz");
    sheet->modeControl()->segment(1)->click();
    type(sheet->partnerNameField(), "Bruno Sol");
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorText(), QStringLiteral("El torneo ya tiene el cupo completo"));
    QVERIFY(!sheet_->isDone());
    QCOMPARE(sheet->holderNameField()->text(), QStringLiteral("Ana Paz"));
    QCOMPARE(sheet->partnerNameField()->text(), QStringLiteral("Bruno Sol"));
    QVERIFY(sheet->submitButton()->isEnabled());

    // The next attempt clears the error as it leaves, and a second tap sends nothing more.
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorText(), QString());
    QVERIFY(!sheet->submitButton()->isEnabled());
    QVERIFY(sheet->submitButton()->isBusy());
    // Waits until the second request has reached the service, so the extra tap below happens while
    // an answer is really outstanding.
    QTRY_COMPARE(fake_->heldCount(), 1);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    fake_->release();
    QTRY_VERIFY(sheet_->isDone());
    // Two requests in all: the refused one and the accepted one. The tap on the busy button added
    // none.
    QCOMPARE(fake_->requestsTo("POST", registerPath).size(), 2);
  }

  // Going to the name and back must clear both ways of giving the holder: the player chosen by
  // search and the name typed in between. Otherwise a holder no longer on view could still be
  // sent.
  void switchingTheHolderSourceForgetsTheHolder() {
    FakeTimers timers;
    fake_->on("GET", searchPath).reply(200, players(1, 3));
    AdminRegisterSheet *sheet = open("league");
    QVERIFY(sheet);
    pick(timers, sheet->holderSearch(), "ju", 0);
    sheet->holderSourceControl()->segment(1)->click();
    type(sheet->holderNameField(), "Ana");
    sheet->holderSourceControl()->segment(0)->click();
    QVERIFY(!sheet->draft().holder);
    QVERIFY(!sheet->holderSearch()->selected());
    QCOMPARE(sheet->holderSearch()->textField()->text(), QString());
    QCOMPARE(sheet->holderNameField()->text(), QString());
    QVERIFY(sheet->holderSearch()->hitRows().isEmpty());
  }

  // Follows one search field through its states: too short, waiting, answered, chosen, edited
  // again and cleared. The pending timers show at each step whether a request is on its way.
  void theSearchWaitsForTwoCharactersAndAPause() {
    FakeTimers timers;
    fake_->on("GET", searchPath).reply(200, players(1, 10));
    AdminRegisterSheet *sheet = open("league");
    QVERIFY(sheet);
    PlayerSearchField *field = sheet->holderSearch();
    type(field->textField(), "j");
    // A single character starts no timer, so no request can follow from it.
    QCOMPARE(timers.pendingCount(), 0);
    QVERIFY(!field->isSearching());
    type(field->textField(), "u");
    // The field counts as searching from the second character on, while the pause is still running
    // and nothing has been sent.
    QVERIFY(field->isSearching());
    FIND_CHILD(QWidget, ring, field, "playerSearchProgress");
    QVERIFY(ring->isVisible());
    // One millisecond before the end of the pause there must be no request; the single millisecond
    // added next sends it.
    timers.advance(PlayerSearchField::pauseMs - 1);
    QCOMPARE(fake_->requests().size(), 0);
    timers.advance(1);
    QTRY_COMPARE(field->answers(), 1);
    QCOMPARE(fake_->requests().size(), 1);
    QCOMPARE(fake_->requests().first().queryValue("q"), QStringLiteral("ju"));
    QVERIFY(!field->isSearching());
    // Ten players found, eight listed.
    QCOMPARE(field->hits().size(), 10);
    QCOMPARE(field->hitRows().size(), 8);

    // Choosing a hit writes the player's name into the field. That change of text must not count
    // as typing, so the list closes and no new search is scheduled.
    QTest::mouseClick(field->hitRows().at(2), Qt::LeftButton);
    QCOMPARE(field->textField()->text(), QStringLiteral("Jugador 3"));
    QVERIFY(field->clearButton()->isVisible());
    QVERIFY(field->hitRows().isEmpty());
    QCOMPARE(timers.pendingCount(), 0);
    QCOMPARE(sheet->draft().holder->userId, QStringLiteral("player-3"));

    // One more key turns "Jugador 3" into "Jugador 30", which no longer names the chosen player.
    // The choice is dropped in the field and in the draft, and a new search starts its pause.
    type(field->textField(), "0");
    QVERIFY(!field->selected());
    QVERIFY(!sheet->draft().holder);
    QVERIFY(!field->clearButton()->isVisible());
    QCOMPARE(timers.pendingCount(), 1);
    timers.advance(PlayerSearchField::pauseMs);
    QTRY_COMPARE(field->answers(), 2);
    QCOMPARE(fake_->requests().last().queryValue("q"), QStringLiteral("Jugador 30"));

    // The cross empties the field and lists nothing.
    QTest::mouseClick(field->hitRows().at(0), Qt::LeftButton);
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    QCOMPARE(field->textField()->text(), QString());
    QVERIFY(!field->selected());
    QVERIFY(field->hitRows().isEmpty());
    // Emptying the field with the cross schedules no search either.
    QCOMPARE(timers.pendingCount(), 0);
  }

  // An answer to an earlier text that arrives after the answer to the latest is dropped.
  void anOutOfDateAnswerIsDropped() {
    FakeTimers timers;
    // The answer to "ju" is held while the one to "jug" goes straight through, so the two arrive
    // in the opposite order to their requests.
    fake_->on("GET", searchPath).reply(200, players(1, 2)).hold();
    fake_->on("GET", searchPath).reply(200, players(20, 1));
    AdminRegisterSheet *sheet = open("league");
    QVERIFY(sheet);
    PlayerSearchField *field = sheet->partnerSearch();
    type(field->textField(), "ju");
    timers.advance(PlayerSearchField::pauseMs);
    // The first request must have reached the service before more is typed; otherwise the held
    // reply might not be the one that goes to "ju".
    QTRY_COMPARE(fake_->heldCount(), 1);
    type(field->textField(), "g");
    timers.advance(PlayerSearchField::pauseMs);
    QTRY_COMPARE(field->answers(), 1);
    QCOMPARE(names(field->hits()), QStringList{"Jugador 20"});
    fake_->release();
    // The counter also grows for an answer that is dropped, which lets the test know that the late
    // one has arrived before checking that the hits did not change.
    QTRY_COMPARE(field->answers(), 2);
    QCOMPARE(names(field->hits()), QStringList{"Jugador 20"});
    QCOMPARE(field->hitRows().size(), 1);
  }

  // The first search succeeds so that there are three hits to lose; the failure of the second must
  // clear them instead of leaving players that do not match the new text.
  void aFailedSearchListsNothing() {
    FakeTimers timers;
    fake_->on("GET", searchPath).reply(200, players(1, 3));
    fake_->on("GET", searchPath).reply(500, QJsonObject{{"detail", "caído"}});
    AdminRegisterSheet *sheet = open("league");
    QVERIFY(sheet);
    PlayerSearchField *field = sheet->holderSearch();
    type(field->textField(), "ju");
    timers.advance(PlayerSearchField::pauseMs);
    QTRY_COMPARE(field->hitRows().size(), 3);
    type(field->textField(), "g");
    timers.advance(PlayerSearchField::pauseMs);
    // A failed search counts as an answer too, so the same counter serves to wait for it.
    QTRY_COMPARE(field->answers(), 2);
    QVERIFY(field->hits().isEmpty());
    QVERIFY(!field->isSearching());
    // The failure stays within the search field and does not appear as an error of the
    // registration.
    QVERIFY(sheet->errorText().isEmpty());
  }
};

QTEST_MAIN(TestDeskRegistrationSheet)
#include "test_desk_registration_sheet.moc"
