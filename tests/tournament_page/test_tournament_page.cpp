// The tournament page on the real panel against the stand-in's demo club: publishing, the
// progress, the fixture with its group step, the bracket not built yet and result entry.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/detail/agenda_slot_row.h"
#include "screens/tournaments/detail/bracket_section.h"
#include "screens/tournaments/detail/bracket_view.h"
#include "screens/tournaments/detail/fixture_group_view.h"
#include "screens/tournaments/detail/fixture_preview.h"
#include "screens/tournaments/detail/groups_view.h"
#include "screens/tournaments/detail/match_result_sheet.h"
#include "screens/tournaments/detail/match_round_view.h"
#include "screens/tournaments/detail/match_row.h"
#include "screens/tournaments/detail/standings_table.h"
#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/detail/tournament_hero.h"
#include "screens/tournaments/detail/tournament_info_card.h"
#include "screens/tournaments/detail/tournament_matches_section.h"
#include "screens/tournaments/detail/tournament_progress_card.h"
#include "screens/tournaments/detail/tournament_standings_sections.h"
#include "screens/tournaments/registrations/admin_register_sheet.h"
#include "screens/tournaments/registrations/registrations_section.h"
#include "screens/tournaments/sharing/announcements_manager_card.h"
#include "screens/tournaments/tournament_form_screen.h"
#include "screens/tournaments/tournament_type_picker_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "screens/tournaments/tournaments_screen.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/tournament_page_opening.h"
#include "support/window_messages.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/status_badge.h"
#include "widgets/switch_tile.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Plays the desk's work on the tournament page and checks both what the window shows and what
// reached the service. Most tests prepare the demo club over HTTP, open the page, empty the
// request log, act, wait for the page to settle, then read labels and recorded bodies. That order
// matters: the page must load the prepared state, and the log must not count the page's own
// loading. The free functions find sheets and type into them; the class's helpers read or prepare
// tournaments and go through whole steps such as registering a pair or saving a result.
const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// With id "t1" and part "slots" the path ends in "/tournaments/t1/slots"; without a part it ends
// in the id, with no slash after it. A part may hold slashes of its own, as in
// "matches/m1/result".
QString tournamentPath(const QString &id, const QString &part = {}) {
  return clubPath + QStringLiteral("/tournaments/") + id +
         (part.isEmpty() ? QString() : QLatin1Char('/') + part);
}

// The pairs' games of a league's table on the service, by pair.
QHash<QString, int> playedByPair(DemoStandin &standin, const QString &id) {
  // Keyed by pair id, so a match's pairAId and pairBId can be looked up directly. A pair without a
  // row reads as 0 through value(), which keeps a before-and-after comparison valid.
  QHash<QString, int> played;
  const QJsonArray rows =
      standin.send("GET", tournamentPath(id, QStringLiteral("league-standings")))
          .object()
          .value(QStringLiteral("rows"))
          .toArray();
  for (const QJsonValue row : rows) {
    played.insert(row.toObject().value(QStringLiteral("pair_id")).toString(),
                  row.toObject().value(QStringLiteral("played")).toInt());
  }
  return played;
}

// Polls for up to ten seconds, since the dialog may appear some time after the click. The wait's
// own outcome is dropped because the pointer says the same: it is null when no dialog came, and
// callers check it.
DialogShell *waitForDialog(QWidget *window, const QString &objectName) {
  DialogShell *found = nullptr;
  (void)waitUntil([&] { return (found = window->findChild<DialogShell *>(objectName)) != nullptr; },
                  10000);
  return found;
}

// Result sheets share one object name, so this finds whichever is there, including one still left
// from an earlier save. That is why savedIn waits for its sheet to be gone before the next one is
// opened.
BottomSheet *waitForSheet(QWidget *window) {
  BottomSheet *found = nullptr;
  (void)waitUntil(
      [&] {
        return (found = window->findChild<BottomSheet *>(
                    QStringLiteral("matchResultBottomSheet"))) != nullptr;
      },
      10000);
  return found;
}

// Picks `value` in the drop-down as a person's choice would.
void pickIn(ValueDropDown *box, int value) {
  // The entry is found by the value stored with it, not by its text or position, so a changed
  // caption or order does not matter.
  const int index = box->comboBox()->findData(value);
  // Returns before an index of -1 could reach setCurrentIndex, which would clear the choice
  // instead of making one.
  QVERIFY2(index >= 0, qPrintable(QString::number(value)));
  box->comboBox()->setCurrentIndex(index);
  // Qt emits activated for a person's choice and not for setCurrentIndex, so it is emitted by hand
  // for code that listens to that signal.
  emit box->comboBox()->activated(index);
}

// Clears first because the box may already hold text, as when a refused set is corrected. Sending
// keys takes the text through the line edit's validator, which setText would bypass.
void type(TextField *field, const QString &text) {
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

// Types "6-4,6-3" into the sheet's lines from the first, as a person would.
void typeSets(MatchResultSheet *sheet, const QString &sets) {
  // "6-4,6-3" gives two lines: row 0 gets 6 for side A and 4 for side B, row 1 gets 6 and 3. In a
  // set without a dash the second section is empty, so side B's box stays blank.
  const QStringList lines = sets.split(QLatin1Char(','));
  for (int row = 0; row < lines.size(); ++row) {
    type(sheet->gamesField(row, true), lines[row].section(QLatin1Char('-'), 0, 0));
    type(sheet->gamesField(row, false), lines[row].section(QLatin1Char('-'), 1, 1));
  }
}

// Types the sets in the result sheet once it opened and saves them; false when no sheet came.
bool saveTypedSets(QWidget *window, const QString &sets) {
  // Each lookup gives null when the one before it did, so the single check on the button covers a
  // missing sheet, a sheet without its content and a content without its button.
  BottomSheet *sheet = waitForSheet(window);
  auto *content = sheet ? sheet->findChild<MatchResultSheet *>() : nullptr;
  auto *save =
      content ? content->findChild<MaterialButton *>(QStringLiteral("saveButton")) : nullptr;
  if (!save) {
    return false;
  }
  typeSets(content, sets);
  // True means that the button was clicked, not that the result was accepted. Callers still wait
  // for the message, the closed sheet or the counter before they rely on the save.
  QTest::mouseClick(save, Qt::LeftButton);
  return true;
}

// Opens result entry from a match's card as a person does, types the sets and saves them;
// false when no sheet came.
bool saveResultFrom(QWidget *card, QWidget *window, const QString &sets) {
  // The card has to be one that opens its result; with another no sheet comes and the call gives
  // false after the ten-second wait.
  QTest::mouseClick(card, Qt::LeftButton);
  return saveTypedSets(window, sets);
}

// Opens the result of `match` from the page and types the sets, unsaved; null when no sheet came.
MatchResultSheet *typedResultSheet(TournamentDetailScreen *page, const TournamentMatchOut &match,
                                   QWidget *window, const QString &sets) {
  // Leaves the sheet open and unsaved so that the caller can check it, or hold requests at the
  // proxy, between typing and saving.
  page->openResultSheet(match);
  BottomSheet *sheet = waitForSheet(window);
  auto *content = sheet ? sheet->findChild<MatchResultSheet *>() : nullptr;
  if (content) {
    typeSets(content, sets);
  }
  return content;
}

} // namespace

class TestTournamentPage : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  QString tournamentNamed(const QString &name) { return demoTournamentId(standin_, name); }

  // Asks the service and not the page, so the list is a snapshot of the moment of the call. Code
  // that sends results has to call it again to see them or the pairs they moved on.
  QList<TournamentMatchOut> matchesOf(const QString &id) {
    QList<TournamentMatchOut> matches;
    for (const QJsonValue match :
         standin_.send("GET", tournamentPath(id, QStringLiteral("matches"))).json().toArray()) {
      matches << TournamentMatchOut::fromJson(match.toObject());
    }
    return matches;
  }

  // The page of the tournament of that name, loaded.
  TournamentDetailScreen *openPage(OpenedScreen &opened, const QString &name) {
    // Takes a name of the demo club. A league made during a test is opened by its id through
    // openTournamentPage instead.
    return openTournamentPage(opened, standin_, tournamentNamed(name));
  }

  // A league match still to play, with both pairs.
  std::optional<TournamentMatchOut> matchToPlay(const QString &id) {
    // Takes the first fitting match in the service's order, so repeated calls move through the
    // fixture as results come in. The check on both pairs is what lets callers dereference pairAId
    // and pairBId.
    for (const TournamentMatchOut &match : matchesOf(id)) {
      if (!match.hasResult() && match.pairAId && match.pairBId) {
        return match;
      }
    }
    return std::nullopt;
  }

  // Plays every match of an elimination but its final on the service, as the desk would have,
  // and gives the final once it has both pairs; none when a result was refused.
  std::optional<TournamentMatchOut> playAllButTheFinal(const QString &id) {
    // Side A wins each of these matches 6-1, 6-2, so whoever stands first in a match is the one
    // that goes on.
    const QJsonArray won{QJsonObject{{"a", 6}, {"b", 1}}, QJsonObject{{"a", 6}, {"b", 2}}};
    // A result can give a later match its pairs, so the matches are read again on each pass.
    // Starting from semifinals, the first pass plays both of them and the next finds nothing but
    // the final, leaves played false and ends the loop.
    for (bool played = true; played;) {
      played = false;
      for (const TournamentMatchOut &match : matchesOf(id)) {
        // The final is left for the test, and a match short of a pair waits for a later pass.
        // Skipping matches that have a result is what makes the loop end.
        if (match.roundLabel == QStringLiteral("Final") || match.hasResult() || !match.pairAId ||
            !match.pairBId) {
          continue;
        }
        const QString path =
            tournamentPath(id, QStringLiteral("matches/") + match.id + QStringLiteral("/result"));
        if (standin_.send("POST", path, QJsonObject{{"sets", won}}).status != 200) {
          // Stops at the first refusal. Going on would find the same match unplayed on the next
          // pass and send it again without end.
          return std::nullopt;
        }
        played = true;
      }
    }
    // Reads the matches afresh, because the lists used in the loop were taken before the last
    // results. A final still short of a pair gives nothing, just as a refused result does.
    for (const TournamentMatchOut &match : matchesOf(id)) {
      if (match.roundLabel == QStringLiteral("Final") && match.pairAId && match.pairBId) {
        return match;
      }
    }
    return std::nullopt;
  }

  // A league of four pairs entered at the desk, with no matches yet; empty when the service
  // refused it.
  QString leagueOfFourPairs() {
    // The league is created open and with room for four pairs, exactly the number registered
    // below.
    const StandinReply made = standin_.send("POST", clubPath + QStringLiteral("/tournaments"),
                                            QJsonObject{{"name", "Liga de los Martes"},
                                                        {"kind", "league"},
                                                        {"status", "open"},
                                                        {"max_pairs", 4},
                                                        {"starts_at", "2030-06-10T21:00:00Z"},
                                                        {"ends_at", "2030-07-10T23:00:00Z"}});
    // Anything below 300 counts as done, so an answer of 201 passes as well as 200.
    if (made.status >= 300) {
      return QString();
    }
    const QString id = made.object().value(QStringLiteral("id")).toString();
    for (int pair = 0; pair < 4; ++pair) {
      // Both players are entered by name as external: pair 0 is "Jugador 0" and "Jugador 1", pair
      // 3 is "Jugador 6" and "Jugador 7", so no name comes twice.
      const StandinReply registered = standin_.send(
          "POST", tournamentPath(id, QStringLiteral("admin-register")),
          QJsonObject{{"payment_method", "cash"},
                      {"holder_external_name", QStringLiteral("Jugador %1").arg(2 * pair)},
                      {"partner_external_name", QStringLiteral("Jugador %1").arg(2 * pair + 1)}});
      if (registered.status >= 300) {
        return QString();
      }
    }
    return id;
  }

  // Registers a pair at the desk through the page's sheet, both players without the app; false
  // when the sheet did not come or did not close.
  bool registerAtDesk(OpenedScreen &opened, TournamentDetailScreen *page, const QString &holder,
                      const QString &partner) {
    MaterialButton *open = page->registrationsSection()->registerButton();
    // Waits until the button can take a click, since the helper is called in a loop and the page
    // may still be taking in the pair before.
    if (!waitUntil([open] { return open->isVisible() && open->isEnabled(); })) {
      return false;
    }
    QTest::mouseClick(open, Qt::LeftButton);
    BottomSheet *sheet = nullptr;
    if (!waitUntil([&] {
          return (sheet = opened.window()->findChild<BottomSheet *>(
                      QStringLiteral("adminRegisterBottomSheet"))) != nullptr;
        })) {
      return false;
    }
    // The QPointer turns null when the sheet's content is destroyed, which is what the last wait
    // looks for; a plain pointer would dangle there. The mode control is checked here as well
    // because its segment is clicked further down.
    QPointer<AdminRegisterSheet> content = sheet->findChild<AdminRegisterSheet *>();
    if (!content || !content->modeControl()) {
      return false;
    }
    // For each player the second segment is chosen before the name is typed, the holder first and
    // then the partner, since the name boxes are for people without the app.
    content->holderSourceControl()->segment(1)->click();
    QTest::keyClicks(content->holderNameField()->lineEdit(), holder);
    content->modeControl()->segment(1)->click();
    QTest::keyClicks(content->partnerNameField()->lineEdit(), partner);
    QTest::mouseClick(content->submitButton(), Qt::LeftButton);
    // A registration that went through takes its sheet away. One that was refused and keeps the
    // sheet open runs out the ten seconds and gives false.
    return waitUntil([&] { return content.isNull(); }, 10000);
  }

  // Enters `sets` for the first match still to play of the matches section, from its row as the
  // desk does; false when none is left or the result was not saved.
  bool playNextGroupMatch(OpenedScreen &opened, TournamentDetailScreen *page, const QString &sets) {
    for (MatchRoundView *round : page->matchesSection()->rounds()) {
      for (MatchRow *row : round->rows()) {
        // The button's text tells the state of the match: a played one reads "Editar resultado"
        // and is passed over, so each call takes the next unplayed match in the page's order.
        if (row->resultButton()->text() != QStringLiteral("Cargar resultado")) {
          continue;
        }
        // The rounds after the first start closed, and the rows of a closed round cannot be
        // clicked.
        if (!round->isExpanded()) {
          QTest::mouseClick(round->headerButton(), Qt::LeftButton);
        }
        // Read before the result is entered, because savedIn compares the counter with this
        // earlier value.
        const QString played = page->progressCard()->playedText();
        QTest::mouseClick(row->resultButton(), Qt::LeftButton);
        // Leaves both loops at once. Saving makes the page reload its matches, so the round and
        // row pointers must not be used after this call.
        return savedIn(opened, page, sets, played);
      }
    }
    return false;
  }

  // Types `sets` in the result sheet that opened and saves it; true once the page counts one
  // match more than `played`.
  bool savedIn(OpenedScreen &opened, TournamentDetailScreen *page, const QString &sets,
               const QString &played) {
    if (!saveTypedSets(opened.window(), sets)) {
      return false;
    }
    // The sheet has to be gone before the helper returns, or the next search for a result sheet
    // could find this one.
    const bool closed = waitUntil(
        [&] {
          return opened.window()->findChild<BottomSheet *>(
                     QStringLiteral("matchResultBottomSheet")) == nullptr;
        },
        10000);
    // A refused result keeps its sheet open.
    return closed &&
           waitUntil(
               [&] {
                 // With "2" played before, this waits for "3". The closed sheet alone would not
                 // show that the page has reloaded, and the next step reads its rows or cards.
                 return page->progressCard()->playedText() == QString::number(played.toInt() + 1);
               },
               10000);
  }

  // A card of the bracket that opens its result, naming `naming` when given and not
  // `avoiding`; null when none.
  static BracketMatchCard *playableCard(BracketView *view, const QString &naming = QString(),
                                        const QString &avoiding = QString()) {
    // Without names the first card that opens its result is taken. With the winner of one
    // semifinal as `avoiding`, both that semifinal and the final the winner has reached are passed
    // over, which leaves the other semifinal.
    for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
      const QString first = card->sideText(true);
      const QString second = card->sideText(false);
      // Names are compared whole, so they have to be texts read from a card earlier, not a part of
      // one.
      if (card->opensResult() && (naming.isEmpty() || first == naming || second == naming) &&
          (avoiding.isEmpty() || (first != avoiding && second != avoiding))) {
        return card;
      }
    }
    return nullptr;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    // Runs after failed tests too. The test's own objects, its window among them, are already
    // destroyed here, so the service stops with no page left reading from it.
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  // A draft is published at once: the service gets it back as it was, "open", and the badge
  // follows; a refusal leaves the draft and says why.
  void publishingOpensTheTournament_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("badge");
    // The badge column is the final state of the page: "Abierto" once the service took the change,
    // still "Borrador" after the 409.
    QTest::newRow("published") << 200 << "Abierto";
    QTest::newRow("refused") << 409 << "Borrador";
  }
  void publishingOpensTheTournament() {
    QFETCH(int, status);
    QFETCH(QString, badge);
    const QString id = tournamentNamed(QStringLiteral("Super 8 de Verano"));
    if (status != 200) {
      // Limited to one PUT on this path, so the page can still read its data and a later attempt
      // would go through. It is staged before the page opens and waits there for the click.
      QVERIFY(standin_->fail(tournamentPath(id), status,
                             QJsonObject{{QStringLiteral("detail"),
                                          QStringLiteral("El torneo no tiene canchas asignadas")}},
                             QStringLiteral("PUT"), 1));
    }
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Super 8 de Verano"));
    QVERIFY(page);
    QCOMPARE(page->hero()->statusBadge()->label(), QStringLiteral("Borrador"));
    // This draft is of a kind that is played as a table, so it has standings and no bracket even
    // before it is published.
    QVERIFY(page->shownSections().contains(TournamentSection::leagueStandings));
    QVERIFY(!page->shownSections().contains(TournamentSection::bracket));
    QVERIFY(page->hero()->chipTexts().contains(QStringLiteral("femenino · Cat 2–4")));
    MaterialButton *publish = page->infoCard()->publishButton();
    QTRY_VERIFY(publish->isVisible());
    QVERIFY(publish->isEnabled());
    // From here on the log holds just what publishing sends, which is what lets the test ask for
    // exactly one PUT.
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(publish, Qt::LeftButton);
    // Checked without a wait: the page has to be busy by the time the click returns, before the
    // answer can have been handled.
    QVERIFY(page->isBusy());
    // Draws the busy state now, so the disabled button can be checked while the request is still
    // on its way.
    page->flushRender();
    QVERIFY(!publish->isEnabled());
    QTRY_VERIFY(!page->isBusy());
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), tournamentPath(id));
    QCOMPARE(puts.size(), 1);
    // The status is the one value that changes; name and gender go back as they were. The settings
    // must be absent altogether, not sent empty.
    QCOMPARE(puts[0].value(QStringLiteral("status")).toString(), QStringLiteral("open"));
    QCOMPARE(puts[0].value(QStringLiteral("name")).toString(), QStringLiteral("Super 8 de Verano"));
    QCOMPARE(puts[0].value(QStringLiteral("gender_type")).toString(), QStringLiteral("femenino"));
    QVERIFY(!puts[0].contains(QStringLiteral("settings")));
    // In the refused row the badge already reads "Borrador", so this passes at once. The message
    // and the button enabled again are what show that the refusal was handled.
    QTRY_COMPARE(page->hero()->statusBadge()->label(), badge);
    if (status == 200) {
      QTRY_VERIFY(!publish->isVisible());
    } else {
      QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                   QStringLiteral("El torneo no tiene canchas asignadas"));
      QTRY_VERIFY(publish->isEnabled());
    }
  }

  void progressShowsThePlayedShare() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    QTRY_VERIFY(page->progressCard()->isVisible());
    // Six pairs play fifteen matches; the demo played two.
    QCOMPARE(page->progressCard()->totalText(), QStringLiteral("15"));
    QCOMPARE(page->progressCard()->playedText(), QStringLiteral("2"));
    QCOMPARE(page->progressCard()->pendingText(), QStringLiteral("13"));
    // The four texts follow from two numbers: 15 less 2 leaves 13 to play, and 2 of 15 is 13.3
    // percent, shown without its decimals.
    QCOMPARE(page->progressCard()->percentText(), QStringLiteral("13%"));
    QVERIFY(page->infoCard()->lines().contains(QStringLiteral("Género: Mixto")));
  }

  void anUnknownTournamentIsNotFound() {
    OpenedScreen opened = openScreen(*standin_, routes::tournamentDetail(QStringLiteral("nope")));
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    // An unknown id ends in the empty phase and not in the error phase, so the person reads that
    // there is no such tournament rather than that something failed.
    QTRY_COMPARE(page->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(page->content()->emptyTitleLabel()->text(), QStringLiteral("Torneo no encontrado"));
  }

  // Before its matches exist a tournament shows the slots the agenda labelled, grouped, the
  // first group open; "Armar grupos" asks, then has the service draw the groups.
  void theFixtureLeadsToTheGroups_data() {
    QTest::addColumn<bool>("confirm");
    // Both rows share the fixture checks and the question; they part at the button that answers
    // the dialog.
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
  }
  void theFixtureLeadsToTheGroups() {
    QFETCH(bool, confirm);
    const QString id = tournamentNamed(QStringLiteral("Torneo Apertura de Otoño"));
    // A slot for the first match of group B, later than group A's.
    const QJsonArray slotList =
        standin_.send("GET", tournamentPath(id, QStringLiteral("slots"))).json().toArray();
    QString free;
    // A slot counts as free when both labels are empty. The loop runs to the end, so the last free
    // slot is the one kept.
    for (const QJsonValue slot : slotList) {
      if (slot.toObject().value(QStringLiteral("round_label")).toString().isEmpty() &&
          slot.toObject().value(QStringLiteral("tournament_round_label")).toString().isEmpty()) {
        free = slot.toObject().value(QStringLiteral("id")).toString();
      }
    }
    QVERIFY(!free.isEmpty());
    // "GB-F1-P1" stands for group B, matchday 1, match 1, which the page shows under "Grupo B ·
    // Fecha 1". It is assigned before the page opens, so the first load already has two groups.
    QCOMPARE(
        standin_
            .send("PATCH",
                  tournamentPath(id, QStringLiteral("slots/") + free + QStringLiteral("/assign")),
                  QJsonObject{{QStringLiteral("round_label"), QStringLiteral("GB-F1-P1")}})
            .status,
        200);

    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Torneo Apertura de Otoño"));
    QVERIFY(page);
    FixturePreview *fixture = page->matchesSection()->fixture();
    // One heading per group and matchday: the two slots the demo had labelled for group A make the
    // first, the slot assigned above makes the second.
    QTRY_COMPARE(fixture->groups().size(), 2);
    FixtureGroupView *first = fixture->groups()[0];
    FixtureGroupView *second = fixture->groups()[1];
    QCOMPARE(first->titleLabel()->text(), QStringLiteral("Grupo A · Fecha 1"));
    QCOMPARE(first->countLabel(), QStringLiteral("2 partidos"));
    QVERIFY(first->isExpanded());
    QCOMPARE(second->titleLabel()->text(), QStringLiteral("Grupo B · Fecha 1"));
    // One match takes the singular "partido", while the group above with two takes the plural.
    QCOMPARE(second->countLabel(), QStringLiteral("1 partido"));
    QVERIFY(!second->isExpanded());
    QTRY_COMPARE(first->rows().size(), 2);
    AgendaSlotRow *row = first->rows()[0];
    // The service's code for the match reads as words.
    QCOMPARE(row->labelText(), u"Grupo A · Fecha 1 · P1"_qs);
    QCOMPARE(row->pairAText(), QStringLiteral("Por definir"));
    QTRY_VERIFY(row->courtText() != QStringLiteral("Cancha"));

    FIND_CHILD(MaterialButton, build, fixture, "buildGroupsButton");
    QTRY_VERIFY(build->isVisible());
    QCOMPARE(build->text(), QStringLiteral("Armar grupos (16 parejas)"));
    FIND_CHILD(QLabel, explanation, fixture, "buildGroupsExplanationLabel");
    QCOMPARE(explanation->text(),
             QStringLiteral("Junta a las parejas según las franjas horarias que eligieron y "
                            "genera los partidos de la fase de grupos."));
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(build, Qt::LeftButton);
    DialogShell *dialog = waitForDialog(opened.window(), QStringLiteral("buildGroupsDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("¿Armar los grupos?"));
    // The row's flag picks the button, so the same dialog is confirmed in one run and cancelled in
    // the other.
    auto *answer = dialog->findChild<MaterialButton *>(confirm ? QStringLiteral("confirmButton")
                                                               : QStringLiteral("cancelButton"));
    QVERIFY(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
    if (!confirm) {
      QTRY_VERIFY(!page->isBusy());
      QCOMPARE(countOf(*standin_, QStringLiteral("POST"), tournamentPath(id)), 0);
      QVERIFY(fixture->isVisible());
      // The cancelled run ends here with the fixture still in view, since what follows describes a
      // tournament whose groups were drawn.
      return;
    }
    QTRY_COMPARE(
        SnackBarHost::of(opened.window())->currentText(),
        QStringLiteral("Grupos armados. Ahora podés programar los partidos en la agenda."));
    // Counted after the message, when the request has been answered and is sure to be in the log.
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"), tournamentPath(id, QStringLiteral("schedule"))),
        1);
    // The matches now exist: the fixture gives way to them.
    QTRY_VERIFY(!fixture->isVisible());
    QTRY_VERIFY(page->progressCard()->isVisible());
  }

  // Before the draw the service answers "not found" for the groups and the bracket: the cards
  // say there are none yet and the bracket's leads to the agenda, with no failure shown.
  void aBracketNotBuiltYetLeadsToTheAgenda() {
    const QString id = tournamentNamed(QStringLiteral("Torneo Apertura de Otoño"));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Torneo Apertura de Otoño"));
    QVERIFY(page);
    GroupsSection *groups = page->groupsSection();
    // The phase has to be data although the groups do not exist: the section treats the service's
    // "not found" as an answer with nothing in it.
    QTRY_COMPARE(groups->content()->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(groups->emptyLabel()->isVisible());
    QCOMPARE(groups->emptyLabel()->text(),
             QStringLiteral("Aún no hay grupos. Al programar el torneo se distribuyen las parejas "
                            "en zonas."));
    // The right label could stand beside a failure text, so the absence of one is checked on its
    // own, here and for the bracket below.
    QVERIFY(groups->content()->errorText().isEmpty());
    QVERIFY(!groups->playoffButton()->isVisible());
    BracketSection *bracket = page->bracketSection();
    QTRY_COMPARE(bracket->content()->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(bracket->messageLabel()->isVisible());
    QCOMPARE(bracket->messageLabel()->text(),
             QStringLiteral("El bracket se arma cuando asignás los partidos a horarios y canchas. "
                            "Tocá \"Programar partidos\" para empezar."));
    QVERIFY(bracket->agendaButton()->isVisible());
    QVERIFY(bracket->content()->errorText().isEmpty());
    QTest::mouseClick(bracket->agendaButton(), Qt::LeftButton);
    // The id looked up at the start is needed here: the button has to lead to the agenda of this
    // very tournament.
    QVERIFY(opened.waitAt(routes::tournamentAgenda(id)));
  }

  // A saved result says so and the tables that follow it reload: the pairs' table moves.
  void savingAResultMovesTheStandings() {
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    const std::optional<TournamentMatchOut> match = matchToPlay(id);
    QVERIFY(match);
    // The games are counted on the service before and after, so the test does not depend on how
    // many each pair had played in the demo.
    const QHash<QString, int> before = playedByPair(standin_, id);
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    QTRY_VERIFY(page->progressCard()->isVisible());
    QVERIFY(standin_->clearRequests());

    page->openResultSheet(*match);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Cargar resultado"));
    auto *content = sheet->findChild<MatchResultSheet *>();
    QVERIFY(content);
    // The league keeps no sets format: the best of 3 with a super tie-break, as its form shows.
    QCOMPARE(content->rowCount(), 3);
    // Rows count from 0, so this is the third line, the one that decides at one set all.
    QCOMPARE(content->rowCaption(2), QStringLiteral("Super TB"));
    // A result the rules refuse is not sent.
    type(content->gamesField(0, true), QStringLiteral("6"));
    // 6-5 is no finished set: the lead is one game, and with seven games to the winner the set
    // would have to end 7-5 or 7-6. The sheet names both the set and the rule.
    type(content->gamesField(0, false), QStringLiteral("5"));
    FIND_CHILD(MaterialButton, save, content, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(content->errorText(),
                 QStringLiteral("Set 1: un set se gana a 6 con diferencia de 2, 7-5 o 7-6."));
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"), tournamentPath(id, QStringLiteral("matches"))),
        0);

    // Just the second box is typed anew; the 6 beside it stays, so the first set becomes 6-3. With
    // 6-4 in the second the match is decided, and the third line can stay blank.
    type(content->gamesField(0, false), QStringLiteral("3"));
    type(content->gamesField(1, true), QStringLiteral("6"));
    type(content->gamesField(1, false), QStringLiteral("4"));
    FIND_CHILD(TextField, duration, content, "durationTextField");
    type(duration, QStringLiteral("90"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Resultado guardado"));
    const QString resultPath =
        tournamentPath(id, QStringLiteral("matches/") + match->id + QStringLiteral("/result"));
    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), resultPath);
    QCOMPARE(posts.size(), 1);
    // The whole array is compared, so the blank third line must not be sent as an empty set, and
    // the games must be numbers rather than the typed texts.
    QCOMPARE(posts[0].value(QStringLiteral("sets")).toArray(),
             (QJsonArray{QJsonObject{{"a", 6}, {"b", 3}}, QJsonObject{{"a", 6}, {"b", 4}}}));
    QCOMPARE(posts[0].value(QStringLiteral("duration_minutes")).toInt(), 90);
    // The time of play may be left out, but when the key is there it has to hold a text; a null
    // would fail.
    QVERIFY(!posts[0].contains(QStringLiteral("played_at")) ||
            posts[0].value(QStringLiteral("played_at")).isString());
    // The log was emptied after the page had loaded, so a read of the matches found here is a
    // reload that the save set off.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        tournamentPath(id, QStringLiteral("matches"))) >= 1);
    const QHash<QString, int> after = playedByPair(standin_, id);
    // Both pairs have played one match more, whoever won it.
    QCOMPARE(after.value(*match->pairAId), before.value(*match->pairAId) + 1);
    QCOMPARE(after.value(*match->pairBId), before.value(*match->pairBId) + 1);
    // The demo's two played matches and the one just saved.
    QTRY_COMPARE(page->progressCard()->playedText(), QStringLiteral("3"));
  }

  // The demo league keeps no "sets": its form shows the best of 3 with a super tie-break, and
  // the sheet takes a result decided by one.
  void aLeagueWithoutSetsTakesTheSuperTiebreakItsFormShows() {
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    TournamentMatchesSection *section = page->matchesSection();
    QTRY_VERIFY(!section->rounds().isEmpty());
    QTRY_COMPARE(section->rounds()[0]->rows().size(), 3);
    MatchRow *open = section->rounds()[0]->rows()[2];
    // The row was picked by its place in the first round, so this makes sure that it is still one
    // without a result.
    QVERIFY(!open->match().hasResult());
    QVERIFY(standin_->clearRequests());
    QTRY_VERIFY(open->resultButton()->isVisible());
    QTest::mouseClick(open->resultButton(), Qt::LeftButton);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    auto *content = sheet->findChild<MatchResultSheet *>();
    QVERIFY(content);
    QCOMPARE(content->rowCaption(2), QStringLiteral("Super TB"));
    // One set each after 6-4 and 4-6, so the third line decides; 10-8 is a score that holds for a
    // super tie-break and not for an ordinary set.
    typeSets(content, QStringLiteral("6-4,4-6,10-8"));
    FIND_CHILD(MaterialButton, save, content, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Resultado guardado"));
    const QList<QJsonObject> posts =
        bodiesOf(*standin_, QStringLiteral("POST"),
                 tournamentPath(id, QStringLiteral("matches/") + open->match().id +
                                        QStringLiteral("/result")));
    QCOMPARE(posts.size(), 1);
    // The super tie-break goes out as a third set, with its points in the same two fields as
    // games.
    QCOMPARE(posts[0].value(QStringLiteral("sets")).toArray(),
             (QJsonArray{QJsonObject{{"a", 6}, {"b", 4}}, QJsonObject{{"a", 4}, {"b", 6}},
                         QJsonObject{{"a", 10}, {"b", 8}}}));
  }

  // The service may send a set without a side, or games as 6.0: every match still shows, that
  // set as "-", and its sheet leaves the missing box empty.
  void aMalformedSetKeepsEveryMatch() {
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    QJsonArray matches =
        standin_.send("GET", tournamentPath(id, QStringLiteral("matches"))).json().toArray();
    // Guards the access to the first match below and the five full rounds expected on the page.
    QVERIFY(matches.size() == 15);
    QJsonObject played = matches[0].toObject();
    // The first set carries its games as decimals, 6.0 and 3.0, and the second has no "b" at all,
    // so one match covers both forms.
    played.insert(QStringLiteral("sets"),
                  QJsonArray{QJsonObject{{"a", 6.0}, {"b", 3.0}}, QJsonObject{{"a", 6}}});
    // toObject gave a copy, so the changed match has to be written back into the array.
    matches[0] = played;
    // Despite the method's name this stages an answer with status 200: reads of the matches get
    // the altered array. No count is given, so it holds for later reads as well as the first.
    QVERIFY(standin_->fail(tournamentPath(id, QStringLiteral("matches")), 200, matches,
                           QStringLiteral("GET")));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    TournamentMatchesSection *section = page->matchesSection();
    // 15 matches make 5 rounds of 3. Had the malformed match been dropped, a round would come up
    // short.
    QTRY_COMPARE(section->rounds().size(), 5);
    QTRY_COMPARE(section->rounds()[0]->rows().size(), 3);
    MatchRow *row = section->rounds()[0]->rows()[0];
    QCOMPARE(row->match().id, played.value(QStringLiteral("id")).toString());
    // Sets are joined by two spaces: 6.0 and 3.0 show as "6-3", and the set without a side as a
    // lone dash.
    QVERIFY(row->chipTexts().contains(QStringLiteral("6-3  -")));
    QTRY_VERIFY(row->resultButton()->isVisible());
    QTest::mouseClick(row->resultButton(), Qt::LeftButton);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    auto *content = sheet->findChild<MatchResultSheet *>();
    QVERIFY(content);
    QCOMPARE(content->gamesField(1, true)->text(), QStringLiteral("6"));
    // The missing side has to stay blank and not turn into 0, which would look like a score
    // someone entered.
    QCOMPARE(content->gamesField(1, false)->text(), QString());
  }

  // A result entered from the bracket redraws it whole, as tall as it was: the other matches
  // stay within reach.
  void theBracketKeepsItsHeightAfterAResult() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Copa Primavera"));
    QVERIFY(page);
    BracketView *view = page->bracketSection()->bracketView();
    QTRY_VERIFY(view->isVisible());
    // Saving makes the bracket build new cards, so the card is kept in a QPointer; its turning
    // null is also the sign that the new bracket has arrived.
    QPointer<BracketMatchCard> playable;
    // QTRY_VERIFY evaluates its expression again on each try, so the search runs over the cards
    // present at that moment until one can be played.
    QTRY_VERIFY([&] {
      for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
        if (card->opensResult() && card->isVisible()) {
          playable = card;
        }
      }
      return !playable.isNull();
    }());
    const int before = view->minimumHeight();
    // Makes sure the bracket had a real height to begin with; against a height near zero the
    // comparison at the end would prove nothing.
    QVERIFY(before > 200);
    QVERIFY(saveResultFrom(playable, opened.window(), QStringLiteral("6-4,6-3")));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Resultado guardado"));
    // The reloaded bracket replaced its cards.
    QTRY_VERIFY(playable.isNull());
    // Read after the old card is gone, as before that the height would still be that of the old
    // bracket.
    QVERIFY2(view->minimumHeight() >= before,
             qPrintable(QStringLiteral("%1 < %2").arg(view->minimumHeight()).arg(before)));
  }

  // A result entered on the bracket moves its winner on: the next round's card names the pair.
  void theWinnerMovesOnInTheBracket() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Copa Primavera"));
    QVERIFY(page);
    BracketView *view = page->bracketSection()->bracketView();
    QTRY_VERIFY(view->isVisible());
    // A pair stands on one card for each round it has reached, so the count rises from 1 to 2 when
    // it wins and moves on. A card adds 1 at most, whichever side names the pair.
    const auto cardsNaming = [view](const QString &pair) {
      int naming = 0;
      for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
        naming += card->sideText(true) == pair || card->sideText(false) == pair ? 1 : 0;
      }
      return naming;
    };
    // A match still to play: neither of its pairs is on a later card yet.
    QPointer<BracketMatchCard> playable;
    QTRY_VERIFY([&] {
      for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
        // The test on `playable` keeps the first fit. A count of 1 for both sides rules out
        // matches already decided, whose winner would be on a second card.
        if (!playable && card->opensResult() && card->isVisible() &&
            cardsNaming(card->sideText(true)) == 1 && cardsNaming(card->sideText(false)) == 1) {
          playable = card;
        }
      }
      return !playable.isNull();
    }());
    // The names are copied before the save, which replaces the card. In "6-4,6-3" the first number
    // goes to side A, so its pair is the winner.
    const QString winner = playable->sideText(true);
    const QString loser = playable->sideText(false);
    QVERIFY(saveResultFrom(playable, opened.window(), QStringLiteral("6-4,6-3")));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Resultado guardado"));
    // The winner's second card is waited for. The loser can then be checked at once, since both
    // come with the same redraw.
    QTRY_COMPARE(cardsNaming(winner), 2);
    QCOMPARE(cardsNaming(loser), 1);
  }

  // A league of four pairs and no matches yet: the fixture offers to generate them, and the
  // matches then take its place.
  void aLeagueGetsItsMatchesFromThePage() {
    const QString id = leagueOfFourPairs();
    QVERIFY(!id.isEmpty());
    // The agenda placed the first match, as the staff do before the matches exist.
    const QJsonArray placed =
        standin_
            .send("POST", tournamentPath(id, QStringLiteral("slots/generate-v2")),
                  QJsonObject{{"window_starts_at", "2030-06-10T21:00:00Z"},
                              {"window_ends_at", "2030-06-10T22:30:00Z"},
                              {"match_duration_minutes", 90},
                              {"buffer_minutes", 0},
                              {"court_ids", QJsonArray{"club-demo-court-1"}}})
            .json()
            .toArray();
    // The window from 21:00 to 22:30 has 90 minutes, one match of 90 with no buffer, and there is
    // one court: that makes exactly one slot.
    QCOMPARE(placed.size(), 1);
    const QString slot = placed.first().toObject().value(QStringLiteral("id")).toString();
    QCOMPARE(
        standin_
            .send("PATCH",
                  tournamentPath(id, QStringLiteral("slots/") + slot + QStringLiteral("/assign")),
                  QJsonObject{{"round_label", "Fecha1-P1"}})
            .status,
        200);
    OpenedScreen opened;
    TournamentDetailScreen *page = openTournamentPage(opened, standin_, id);
    QVERIFY(page);
    FixturePreview *fixture = page->matchesSection()->fixture();
    // A single labelled slot makes a single group, enough for the fixture to show before any match
    // exists.
    QTRY_COMPARE(fixture->groups().size(), 1);
    FIND_CHILD(MaterialButton, generate, fixture, "generateMatchesButton");
    QTRY_VERIFY(generate->isVisible());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(generate, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Partidos generados"));
    // Asks for exactly one request, so generating must not send the schedule twice.
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"), tournamentPath(id, QStringLiteral("schedule"))),
        1);
    // Four pairs play three matchdays of two matches.
    QTRY_VERIFY(!fixture->isVisible());
    QTRY_COMPARE(page->matchesSection()->rounds().size(), 3);
  }

  // A league played to its last match finishes with the pair on top of its table as champion.
  void aPlayedOutLeagueNamesItsChampion() {
    const QString id = leagueOfFourPairs();
    QVERIFY(!id.isEmpty());
    // Has the service draw the matches directly, since this test is about the end of the league
    // and not about the button that generates them.
    QCOMPARE(standin_.send("POST", tournamentPath(id, QStringLiteral("schedule"))).status, 200);
    const QJsonArray won{QJsonObject{{"a", 6}, {"b", 1}}, QJsonObject{{"a", 6}, {"b", 2}}};
    int played = 0;
    // The condition asks the service again on each turn and ends the loop when no match is left;
    // inside the body the optional surely has a value.
    while (const std::optional<TournamentMatchOut> match = matchToPlay(id)) {
      const QString path =
          tournamentPath(id, QStringLiteral("matches/") + match->id + QStringLiteral("/result"));
      // A refused result ends the test here. Without this check the same match would stay unplayed
      // and come back on every turn.
      QCOMPARE(standin_.send("POST", path, QJsonObject{{"sets", won}}).status, 200);
      ++played;
    }
    // Four pairs each meet once: 4 times 3 halved is 6 matches.
    QCOMPARE(played, 6);
    const QJsonArray table =
        standin_.send("GET", tournamentPath(id, QStringLiteral("league-standings")))
            .object()
            .value(QStringLiteral("rows"))
            .toArray();
    QVERIFY(!table.isEmpty());
    // The name is read from the service's table because the first side wins each match, and who
    // stands first depends on the draw.
    const QString top = table.first().toObject().value(QStringLiteral("pair_label")).toString();
    QVERIFY(!top.isEmpty());

    OpenedScreen opened;
    TournamentDetailScreen *page = openTournamentPage(opened, standin_, id);
    QVERIFY(page);
    QTRY_COMPARE(page->hero()->statusBadge()->label(), QStringLiteral("Finalizado"));
    QTRY_VERIFY(page->hero()->championPill()->isVisible());
    QCOMPARE(page->hero()->championPill()->text(), QStringLiteral("Campeón: ") + top);
  }

  // A final whose format the tournament form keyed by its phase name ("Final") is played to
  // the best of five: three sets won decide it, two do not.
  void aBestOfFiveFinalIsPlayedToFiveSets() {
    const QString id = tournamentNamed(QStringLiteral("Copa Primavera"));
    const QJsonObject sets{{"best_of", 3},
                           {"tiebreak", true},
                           {"super_tiebreak", true},
                           {"set_games", 6},
                           {"play_all_sets", false}};
    // Starts as a copy of the common format and changes two values: five sets instead of three,
    // and no super tie-break, so a fifth set would be played in full.
    QJsonObject final = sets;
    final.insert(QStringLiteral("best_of"), 5);
    final.insert(QStringLiteral("super_tiebreak"), false);
    // "sets" is the format for the tournament and "round_sets" holds the exceptions by round name.
    // The key has to be "Final", the same label the match carries.
    const QJsonObject settings{
        {"third_place", true}, {"sets", sets}, {"round_sets", QJsonObject{{"Final", final}}}};
    QCOMPARE(standin_.send("PUT", tournamentPath(id), QJsonObject{{"settings", settings}}).status,
             200);
    // The other rounds are played, as the desk would have, until the final has its pairs.
    const std::optional<TournamentMatchOut> decider = playAllButTheFinal(id);
    QVERIFY(decider);

    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Copa Primavera"));
    QVERIFY(page);
    page->openResultSheet(*decider);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    auto *content = sheet->findChild<MatchResultSheet *>();
    QVERIFY(content);
    // The general format is the best of three, so five lines can come from nowhere but the final's
    // own format.
    QCOMPARE(content->rowCount(), 5);
    QCOMPARE(content->format().describe(),
             QStringLiteral("Al mejor de 5 sets · a 6 con tie-break a 7"));
    // After 6-4, 3-6, 6-2 it stands at two sets to one. That would win a best of three, but here
    // three sets are needed, so the sheet asks for the fourth.
    const QList<std::pair<QString, QString>> games{{"6", "4"}, {"3", "6"}, {"6", "2"}};
    for (int row = 0; row < games.size(); ++row) {
      type(content->gamesField(row, true), games[row].first);
      type(content->gamesField(row, false), games[row].second);
    }
    FIND_CHILD(MaterialButton, save, content, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(content->errorText(), QStringLiteral("Completá los games del set 4"));
    // 7-5 makes it three sets to one. The match is over, the fifth line stays blank, and four sets
    // are sent.
    type(content->gamesField(3, true), QStringLiteral("7"));
    type(content->gamesField(3, false), QStringLiteral("5"));
    // Emptied between the two saves, so the one POST counted below belongs to the accepted result.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Resultado guardado"));
    const QList<QJsonObject> posts = bodiesOf(
        *standin_, QStringLiteral("POST"),
        tournamentPath(id, QStringLiteral("matches/") + decider->id + QStringLiteral("/result")));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].value(QStringLiteral("sets")).toArray().size(), 4);
  }

  // The final's result, entered on its card of the bracket, closes the tournament: the page
  // names its champion and the list counts it as finished.
  void theFinalsResultFinishesTheTournament() {
    const QString id = tournamentNamed(QStringLiteral("Copa Primavera"));
    // Played before the page opens, so the page loads with the final as the match left to enter.
    const std::optional<TournamentMatchOut> final = playAllButTheFinal(id);
    QVERIFY(final);

    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Copa Primavera"));
    QVERIFY(page);
    QCOMPARE(page->hero()->statusBadge()->label(), QStringLiteral("En curso"));
    // Status and pill are checked before the result too, so the change at the end has to come from
    // the final. isHidden tells whether the pill itself was hidden, whatever its parents show.
    QVERIFY(page->hero()->championPill()->isHidden());
    BracketView *view = page->bracketSection()->bracketView();
    QPointer<BracketMatchCard> finalCard;
    QTRY_VERIFY([&] {
      for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
        // The card is recognised by both pair labels, each on its own side, since a finalist also
        // stands on the cards of earlier rounds. The labels are looked for inside the text rather
        // than compared whole.
        if (card->opensResult() && card->sideText(true).contains(*final->pairALabel) &&
            card->sideText(false).contains(*final->pairBLabel)) {
          finalCard = card;
        }
      }
      return !finalCard.isNull();
    }());
    QVERIFY(saveResultFrom(finalCard, opened.window(), QStringLiteral("6-4,6-3")));
    QTRY_COMPARE(page->hero()->statusBadge()->label(), QStringLiteral("Finalizado"));
    QTRY_VERIFY(page->hero()->championPill()->isVisible());
    // "6-4,6-3" gives both sets to side A, so its label is the champion's.
    QCOMPARE(page->hero()->championPill()->text(),
             QStringLiteral("Campeón: ") + *final->pairALabel);

    // Moves on in the same session, so the list has to show the tournament's new state and not an
    // older one.
    QVERIFY(opened.go(routes::tournaments()));
    auto *list = opened.screenAs<TournamentsScreen>();
    QVERIFY(list);
    QTRY_COMPARE(list->chips().size(), 4);
    QTRY_COMPARE(list->chips().last()->text(), QStringLiteral("Finalizados (1)"));
  }

  // A tournament of groups and a playoff, created in the panel from the club's last one of the
  // kind, whose settings lack the phases' formats, and run through its page to its champion: the
  // pairs registered at the desk, the groups drawn and played, the playoff generated and played
  // with a super tie-break in a semifinal, and the final. A league of four pairs then gets its
  // matches from its page and takes a result.
  void aTournamentCreatedInThePanelIsPlayedToItsChampion() {
    QJsonObject source;
    for (const QJsonValue tournament :
         standin_.send("GET", clubPath + QStringLiteral("/tournaments")).json().toArray()) {
      if (tournament.toObject().value(QStringLiteral("name")).toString() ==
          QStringLiteral("Torneo Apertura de Otoño")) {
        source = tournament.toObject();
      }
    }
    const QJsonObject copied = source.value(QStringLiteral("settings")).toObject();
    // Makes sure the demo still has the gap this test depends on. If these settings gained a
    // format for the playoff or the groups, the test would no longer cover the case where they are
    // missing.
    QVERIFY(!copied.value(QStringLiteral("playoff")).toObject().contains(QStringLiteral("sets")));
    QVERIFY(!copied.contains(QStringLiteral("group_sets")));

    // The league was entered at the desk before the day began.
    const QString league = leagueOfFourPairs();
    // The league is made here but not opened until the cup has its champion, so its id is kept for
    // the last part.
    QVERIFY(!league.isEmpty());

    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    auto *list = opened.screenAs<TournamentsScreen>();
    QVERIFY(list);
    FIND_CHILD(MaterialButton, create, list, "createTournamentButton");
    QTRY_VERIFY(create->isVisible());
    QTest::mouseClick(create, Qt::LeftButton);
    auto *picker = waitForPage<TournamentTypePickerScreen>(*opened);
    QVERIFY(picker);
    FIND_CHILD(TapScale, kind, picker, "kindCard_groups_playoff");
    QCOMPARE(kind->accessibleName(), QStringLiteral("Grupos + Eliminatoria"));
    QTest::mouseClick(kind, Qt::LeftButton);
    auto *form = waitForPage<TournamentFormScreen>(*opened);
    QVERIFY(form);
    FIND_CHILD(AsyncContent, formContent, form, "tournamentFormContent");
    // Typing waits for the form's data, as values arriving later could overwrite what was entered.
    QTRY_COMPARE(formContent->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, name, form, "tournamentNameTextField");
    type(name, QStringLiteral("Copa de Mayo"));
    FIND_CHILD(ValueDropDown, groupsCount, form, "groupsCountDropDown");
    // These choices fix the numbers further down: two groups of three pairs need 6 registrations
    // and give 2 times 3, so 6 group matches, and a draw of four gives two semifinals and a final.
    pickIn(groupsCount, 2);
    FIND_CHILD(ValueDropDown, groupSize, form, "groupSizeDropDown");
    pickIn(groupSize, 3);
    FIND_CHILD(ValueDropDown, drawSize, form, "playoffDrawSizeDropDown");
    pickIn(drawSize, 4);
    FIND_CHILD(SwitchTile, thirdPlace, form, "thirdPlaceSwitchTile");
    // The switch is clicked just when it is on, since a click on one already off would turn it on.
    // Without a match for third place the final is the last one to play.
    if (thirdPlace->isChecked()) {
      QTest::mouseClick(thirdPlace, Qt::LeftButton);
    }
    QTRY_VERIFY(!thirdPlace->isChecked());
    // Counted from today, so the start and end days lie ahead on whatever day the test runs.
    form->pickDay(QStringLiteral("start"), Clock::today().addDays(10));
    form->pickDay(QStringLiteral("end"), Clock::today().addDays(11));
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);

    TournamentDetailScreen *page = nullptr;
    // The form stays on top until its save has been answered, so the top page is asked for and
    // cast on each try; the assignment keeps the page that made the wait end.
    QTRY_VERIFY((page = qobject_cast<TournamentDetailScreen *>(opened.topPage())) != nullptr);
    QTRY_COMPARE(page->content()->phase(), AsyncContent::Phase::data);
    QTRY_COMPARE(page->appBar()->title(), QStringLiteral("Copa de Mayo"));
    MaterialButton *publish = page->infoCard()->publishButton();
    // A tournament saved as a draft has to be published first; if the form already opened it, the
    // button is not there and the step is left out.
    if (publish->isVisible()) {
      QTest::mouseClick(publish, Qt::LeftButton);
      QTRY_VERIFY(!publish->isVisible());
    }

    for (int pair = 1; pair <= 6; ++pair) {
      // Pair 1 is "Jugador 1" and "Jugador 2", pair 6 is "Jugador 11" and "Jugador 12", so the
      // twelve names differ. The message names the pair that failed.
      QVERIFY2(registerAtDesk(opened, page, QStringLiteral("Jugador %1").arg(2 * pair - 1),
                              QStringLiteral("Jugador %1").arg(2 * pair)),
               qPrintable(QStringLiteral("pair %1").arg(pair)));
    }
    QTRY_COMPARE(page->registrationsSection()->countLabel()->text(), QStringLiteral("6"));

    FIND_CHILD(MaterialButton, build, page->matchesSection()->fixture(), "buildGroupsButton");
    QTRY_VERIFY(build->isVisible());
    QTest::mouseClick(build, Qt::LeftButton);
    DialogShell *dialog = waitForDialog(opened.window(), QStringLiteral("buildGroupsDialog"));
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Rounds on the page mean that the draw was answered and the matches loaded, which the loop
    // below needs for its rows.
    QTRY_VERIFY(!page->matchesSection()->rounds().isEmpty());
    QTRY_COMPARE(page->groupsSection()->view()->cards().size(), 2);
    for (int played = 0; played < 6; ++played) {
      // One set is entered and is enough to decide a group match here. Each call returns once the
      // counter went up, so the next one does not meet the row just played.
      QVERIFY2(playNextGroupMatch(opened, page, QStringLiteral("6-3")),
               qPrintable(QStringLiteral("group match %1").arg(played + 1)));
    }

    GroupsSection *groups = page->groupsSection();
    QTRY_VERIFY(groups->playoffButton()->isVisible());
    QTest::mouseClick(groups->playoffButton(), Qt::LeftButton);
    BracketView *view = page->bracketSection()->bracketView();
    QTRY_VERIFY(view->isVisible());
    QPointer<BracketMatchCard> semi;
    // Any card that opens its result will do at this point: the two semifinals have their pairs,
    // while the final still waits for the winners.
    QTRY_VERIFY((semi = playableCard(view)) != nullptr);
    // Copied before the save, which replaces the cards. The score entered below gives side A the
    // deciding 10-8.
    const QString tieBreakWinner = semi->sideText(true);
    QString played = page->progressCard()->playedText();
    QTest::mouseClick(semi, Qt::LeftButton);
    QVERIFY(savedIn(opened, page, QStringLiteral("6-4,4-6,10-8"), played));
    QPointer<BracketMatchCard> other;
    // Leaves out the first winner's cards, its semifinal and its place in the final, so what
    // remains is the semifinal still to be played.
    QTRY_VERIFY((other = playableCard(view, QString(), tieBreakWinner)) != nullptr);
    const QString champion = other->sideText(true);
    played = page->progressCard()->playedText();
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(savedIn(opened, page, QStringLiteral("6-2,6-3"), played));
    // The final names both winners.
    const auto finalCard = [&]() -> BracketMatchCard * {
      for (BracketMatchCard *card : view->findChildren<BracketMatchCard *>()) {
        const QStringList sides{card->sideText(true), card->sideText(false)};
        // Both winners must be on the card, on either side, because the test does not assume which
        // of them the final puts first.
        if (card->opensResult() && sides.contains(champion) && sides.contains(tieBreakWinner)) {
          return card;
        }
      }
      return nullptr;
    };
    QPointer<BracketMatchCard> final;
    QTRY_VERIFY((final = finalCard()) != nullptr);
    // The score depends on where the champion stands: as side A it wins 6-4, 6-3; as side B the
    // same sets are typed turned round, 4-6, 3-6.
    const bool championFirst = final->sideText(true) == champion;
    played = page->progressCard()->playedText();
    QTest::mouseClick(final, Qt::LeftButton);
    QVERIFY(savedIn(opened, page,
                    championFirst ? QStringLiteral("6-4,6-3") : QStringLiteral("4-6,3-6"), played));
    QTRY_COMPARE(page->hero()->statusBadge()->label(), QStringLiteral("Finalizado"));
    QTRY_VERIFY(page->hero()->championPill()->isVisible());
    QCOMPARE(page->hero()->championPill()->text(), QStringLiteral("Campeón: ") + champion);

    QVERIFY(opened.go(routes::tournamentDetail(league)));
    TournamentDetailScreen *leaguePage = nullptr;
    // Compared with the cup's page because both are of the same type: until the new route is
    // shown, the old page could be taken for the league's.
    QTRY_VERIFY((leaguePage = opened.screenAs<TournamentDetailScreen>()) != nullptr &&
                leaguePage != page);
    FIND_CHILD(MaterialButton, generate, leaguePage->matchesSection()->fixture(),
               "generateMatchesButton");
    QTRY_VERIFY(generate->isVisible());
    QTest::mouseClick(generate, Qt::LeftButton);
    QTRY_COMPARE(leaguePage->matchesSection()->rounds().size(), 3);
    // Two sets here, where a group match took one: the league is played to the best of three.
    QVERIFY(playNextGroupMatch(opened, leaguePage, QStringLiteral("6-3,6-4")));
  }

  // An action on the page leaves it where the person was, with the action's button in view,
  // whatever control the focus falls to while the button is busy or once it is gone.
  void anActionKeepsThePageWhereItWas_data() {
    QTest::addColumn<QString>("tournament");
    QTest::addColumn<QString>("button");
    // "drawn" tells whether the groups have to exist beforehand, which the button that generates
    // the playoff needs before it shows.
    QTest::addColumn<bool>("drawn");
    QTest::newRow("Publicar") << "Super 8 de Verano"
                              << "publishButton" << false;
    QTest::newRow("Armar grupos") << "Torneo Apertura de Otoño"
                                  << "buildGroupsButton" << false;
    QTest::newRow("Generar fase eliminatoria") << "Torneo Apertura de Otoño"
                                               << "generatePlayoffButton" << true;
  }
  void anActionKeepsThePageWhereItWas() {
    QFETCH(QString, tournament);
    QFETCH(QString, button);
    QFETCH(bool, drawn);
    // The draw is made on the service before the page opens, so the page loads with its groups and
    // the playoff button.
    if (drawn) {
      QCOMPARE(
          standin_
              .send("POST", tournamentPath(tournamentNamed(tournament), QStringLiteral("schedule")))
              .status,
          200);
    }
    OpenedScreen opened;
    TournamentDetailScreen *page =
        openTournamentPage(opened, standin_, tournamentNamed(tournament), 560);
    QVERIFY(page);
    FIND_CHILD(QScrollArea, scroll, page, "tournamentScroll");
    MaterialButton *action = nullptr;
    // The button is looked up again on each try, and the null check comes first so that nothing is
    // asked of a button not built yet.
    QTRY_VERIFY((action = page->findChild<MaterialButton *>(button)) && action->isVisible() &&
                action->isEnabled());
    // The position is taken after the button has been brought into view, the place where a person
    // would be when clicking it.
    scroll->ensureWidgetVisible(action);
    const int where = scroll->verticalScrollBar()->value();
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(action, Qt::LeftButton);
    // Drawing the groups is the one action of the three that asks first, so its dialog has to be
    // confirmed for the action to run.
    if (button == u"buildGroupsButton") {
      DialogShell *dialog = waitForDialog(opened.window(), QStringLiteral("buildGroupsDialog"));
      QVERIFY(dialog);
      FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
      QTest::mouseClick(confirm, Qt::LeftButton);
    }
    // What the action ends with, published or refused, is on the page.
    QTRY_VERIFY(!page->isBusy());
    // Publishing can end with the badge "Abierto", the other two end with a message; either lets
    // the wait go on, so one check serves all rows.
    QTRY_VERIFY(!SnackBarHost::of(opened.window())->currentText().isEmpty() ||
                page->hero()->statusBadge()->label() == u"Abierto");
    // Pending drawing is done before the position is read; a jump it caused would otherwise come
    // after the comparison. The position has to be exactly the same.
    page->flushRender();
    QCOMPARE(scroll->verticalScrollBar()->value(), where);
  }

  // The page's arrow, Escape and Alt+Left all go back to where the page was opened from.
  void thePageGoesBack_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Alt+Left") << "altLeft";
  }
  void thePageGoesBack() {
    QFETCH(QString, way);
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    // The tournament is opened from the list and not directly, so there is a place to go back to.
    QVERIFY(opened.go(routes::tournamentDetail(tournamentNamed(QStringLiteral("Copa Primavera")))));
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    QTRY_COMPARE(page->content()->phase(), AsyncContent::Phase::data);
    if (way == u"arrow") {
      QToolButton *arrow = page->appBar()->leading();
      QVERIFY(arrow);
      QTRY_VERIFY(arrow->isVisible());
      QTest::mouseClick(arrow, Qt::LeftButton);
    } else {
      // The person is on the page: the focus is on one of its controls.
      MaterialButton *control = page->hero()->showOnTvButton();
      QTRY_VERIFY(control->isVisible());
      // The keys need a focused control: they are sent to a button inside the page, so going back
      // has to work from a child of the page and not just from the page itself.
      control->setFocus();
      QTRY_VERIFY(control->hasFocus());
      if (way == u"escape") {
        QTest::keyClick(control, Qt::Key_Escape);
      } else {
        QTest::keyClick(control, Qt::Key_Left, Qt::AltModifier);
      }
    }
    QVERIFY(opened.waitAt(routes::tournaments()));
    // The location alone could change without the page, so the screen on show is checked as well.
    QVERIFY(opened.screenAs<TournamentsScreen>());
  }

  // Escape while typing an announcement leaves the field, not the page with what was typed;
  // once out of the field, Escape goes back.
  void escapeInAFieldLeavesTheFieldFirst() {
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    QVERIFY(opened.go(routes::tournamentDetail(tournamentNamed(QStringLiteral("Copa Primavera")))));
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    QTRY_COMPARE(page->content()->phase(), AsyncContent::Phase::data);
    QPlainTextEdit *field = page->announcementsCard()->textField()->edit();
    QTRY_VERIFY(field->isVisible());
    field->setFocus();
    // The focus is waited for because the window may take it late; the Escape below has to find
    // the field focused.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Se suspende por lluvia"));
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!field->hasFocus());
    // Three things are checked after the first Escape: the field lost the focus, the route is the
    // same, and the typed text is still there.
    QCOMPARE(opened.router().matchedLocation(),
             routes::tournamentDetail(tournamentNamed(QStringLiteral("Copa Primavera"))));
    QCOMPARE(field->toPlainText(), QStringLiteral("Se suspende por lluvia"));

    MaterialButton *control = page->hero()->showOnTvButton();
    // The focus is put on a button, so the second Escape comes from outside a field and is free to
    // leave the page.
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(opened.waitAt(routes::tournaments()));
  }

  // Whatever the tournaments list brings, the top bar and its back arrow stay, so the person
  // can always leave the page.
  void theBackArrowStaysWhateverTheListBrings_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("phase");
    // The phase travels as a number, so the data column needs no type of its own; the screen's
    // phase is cast the same way when compared.
    QTest::newRow("loading") << "loading" << int(AsyncContent::Phase::loading);
    QTest::newRow("failed") << "failed" << int(AsyncContent::Phase::error);
    QTest::newRow("not found") << "not found" << int(AsyncContent::Phase::empty);
  }
  void theBackArrowStaysWhateverTheListBrings() {
    QFETCH(QString, state);
    QFETCH(int, phase);
    const QString listPath = clubPath + QStringLiteral("/tournaments");
    // The "not found" row changes the id and leaves the service alone: the list arrives whole,
    // without that tournament.
    const QString id = state == u"not found" ? QStringLiteral("nope")
                                             : tournamentNamed(QStringLiteral("Copa Primavera"));
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    if (state == u"loading") {
      // A held request is neither answered nor refused, which keeps the page loading for as long
      // as the test needs. It is set before the screen opens, to catch the first read.
      proxy.holdRequests("GET", listPath);
    } else if (state == u"failed") {
      // Every read of the list fails, the day's included, until the test ends.
      QVERIFY(standin_->fail(listPath, 500, QJsonObject{{"detail", "Falla provocada"}},
                             QStringLiteral("GET")));
    }
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::tournamentDetail(id));
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    if (state == u"loading") {
      // The phase could also be loading before a request had left the page; a held one shows that
      // the page is really waiting for an answer.
      QTRY_VERIFY(proxy.heldCount() >= 1);
    }
    QTRY_COMPARE(int(page->content()->phase()), phase);
    // The page has drawn what the list brought.
    page->flushRender();
    QToolButton *arrow = page->appBar()->leading();
    QVERIFY(arrow);
    QVERIFY(arrow->isVisible());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::tournaments()));
    // Lets go of what was held once the checks are done, so no request is left waiting when the
    // screen and the proxy are destroyed.
    proxy.release();
  }

  // The service keeps a result whose sheet was closed while it waited: the page still
  // refreshes what it changed, without a message for a sheet no one looks at.
  void aSheetClosedDuringItsSaveStillRefreshes() {
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    const std::optional<TournamentMatchOut> match = matchToPlay(id);
    QVERIFY(match);
    const QString resultPath =
        tournamentPath(id, QStringLiteral("matches/") + match->id + QStringLiteral("/result"));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    QTRY_COMPARE(page->progressCard()->playedText(), QStringLiteral("2"));
    // Holds back the answer to one save for a second and a half, long enough to close the sheet in
    // between. It applies to the POST alone, so reloading is not slowed.
    QVERIFY(standin_->delay(resultPath, 1500, QStringLiteral("POST"), 1));
    QVERIFY(standin_->clearRequests());

    MatchResultSheet *content =
        typedResultSheet(page, *match, opened.window(), QStringLiteral("7-5,6-1"));
    QVERIFY(content);
    FIND_CHILD(MaterialButton, save, content, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(content->isSaving());
    // The sheet is closed after the request has reached the service. Closed sooner, the test might
    // be looking at a save that was not sent.
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("POST"), resultPath), 1);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    sheet->dismiss();
    QTRY_VERIFY(opened.window()->findChild<BottomSheet *>(
                    QStringLiteral("matchResultBottomSheet")) == nullptr);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        tournamentPath(id, QStringLiteral("matches"))) >= 1);
    // The counter goes from 2 to 3 although the sheet that sent the result is gone, so the refresh
    // does not depend on the sheet.
    QTRY_COMPARE(page->progressCard()->playedText(), QStringLiteral("3"));
    // Read after the counter moved, when the outcome of the save has already reached the page.
    QVERIFY(SnackBarHost::of(opened.window())->currentText() !=
            QStringLiteral("Resultado guardado"));
  }

  // A result whose answer the connection lost, or that came back as a 5xx or unreadable, after
  // the service recorded it: the sheet stays busy until the matches were read again, then goes
  // with the warning over a page that shows the result, recorded once.
  void aResultWhoseAnswerWasLostIsRecordedOnce_data() { lostAnswerRows(); }
  void aResultWhoseAnswerWasLostIsRecordedOnce() {
    QFETCH(QByteArray, answer);
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    const std::optional<TournamentMatchOut> match = matchToPlay(id);
    QVERIFY(match);
    const QString resultPath =
        tournamentPath(id, QStringLiteral("matches/") + match->id + QStringLiteral("/result"));
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    // The POST still gets to the service, which records the result; what is spoiled is the answer,
    // in the way the data row says.
    proxy.loseAnswer("POST", resultPath, answer);
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::tournamentDetail(id));
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    // Waits for the loaded page before the matches are held below; held any earlier, the page
    // could not finish loading.
    QTRY_COMPARE(page->progressCard()->playedText(), QStringLiteral("2"));
    QVERIFY(standin_->clearRequests());

    MatchResultSheet *content =
        typedResultSheet(page, *match, opened.window(), QStringLiteral("6-3,6-4"));
    QVERIFY(content);
    // Set after the page loaded and before the save, so it catches the read that follows the lost
    // answer and keeps the sheet in that state while it is checked.
    proxy.holdRequests("GET", tournamentPath(id, QStringLiteral("matches")));
    FIND_CHILD(MaterialButton, save, content, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the matches have been read again the sheet offers nothing.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(content->isSaving());
    // A second click while the sheet is busy has to do nothing; the count of one POST at the end
    // is what shows it.
    QTest::mouseClick(save, Qt::LeftButton);
    proxy.release();

    QTRY_VERIFY(opened.window()->findChild<BottomSheet *>(
                    QStringLiteral("matchResultBottomSheet")) == nullptr);
    QTRY_VERIFY(snackShows(opened.window(),
                           QStringLiteral("Puede que se haya registrado: revisá el torneo antes de "
                                          "volver a intentarlo.")));
    // Shows that the result was recorded despite the lost answer: the page counts 3 from its own
    // reading of the matches.
    QTRY_COMPARE(page->progressCard()->playedText(), QStringLiteral("3"));
    // Counted last, after the sheet and the page have settled, so it would include a request from
    // the second click or from a retry.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), resultPath), 1);
  }

  // The matches stand round by round, the lowest first and open; a row shows its court, time
  // and score and opens its result.
  void theMatchesStandByRound() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    TournamentMatchesSection *section = page->matchesSection();
    QTRY_VERIFY(!section->rounds().isEmpty());
    // The pointers can be kept for the whole test because nothing is saved here and the page has
    // no reason to build its rounds again.
    const QList<MatchRoundView *> rounds = section->rounds();
    // Six pairs play five matchdays of three matches.
    QCOMPARE(rounds.size(), 5);
    QCOMPARE(rounds[0]->titleLabel()->text(), QStringLiteral("Ronda 1"));
    QCOMPARE(rounds[0]->countLabel(), QStringLiteral("3 partidos"));
    QVERIFY(rounds[0]->isExpanded());
    QCOMPARE(rounds[4]->titleLabel()->text(), QStringLiteral("Ronda 5"));
    QVERIFY(!rounds[1]->isExpanded());
    QTRY_COMPARE(rounds[0]->rows().size(), 3);
    MatchRow *played = rounds[0]->rows()[0];
    // The first match was won by pair A 6-3, 6-4, so the row marks the pair, shows the sets joined
    // by two spaces and offers to edit.
    QVERIFY(played->pairAWon());
    QVERIFY(played->chipTexts().contains(QStringLiteral("6-3  6-4")));
    QVERIFY(played->chipTexts().contains(QStringLiteral("80 min")));
    QVERIFY(played->chipTexts().contains(QStringLiteral("Resultado cargado")));
    QCOMPARE(played->resultButton()->text(), QStringLiteral("Editar resultado"));
    // The third match has no result, court or time, so the chips say what is missing and the
    // button offers to enter instead of edit.
    MatchRow *open = rounds[0]->rows()[2];
    QCOMPARE(open->resultButton()->text(), QStringLiteral("Cargar resultado"));
    QVERIFY(open->chipTexts().contains(QStringLiteral("Cancha por asignar")));
    QVERIFY(open->chipTexts().contains(QStringLiteral("Horario pendiente")));
    QVERIFY(!page->matchesSection()->rescheduleButton()->isVisible());

    // A click anywhere on the row opens its result, as its button does.
    FIND_CHILD(QLabel, pairName, open, "matchPairBLabel");
    // The click is aimed at the middle of the label, so the row must have its full height first;
    // during layout that point could lie elsewhere.
    QTRY_VERIFY(open->height() >= open->sizeHint().height());
    QTest::mouseClick(pairName, Qt::LeftButton);
    BottomSheet *sheet = waitForSheet(opened.window());
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Cargar resultado"));
    FIND_CHILD(QLabel, pairA, sheet, "pairALabel");
    // The sheet names the same first pair as the row, so it was opened for the row that was
    // clicked.
    QCOMPARE(pairA->text(), open->pairAText());
  }

  // A scheduled tournament is drawn again only after the desk says so; the matches go, and
  // the slots, bracket and tables that showed them reload.
  void reconfiguringAsksThenDrawsAgain_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
  }
  void reconfiguringAsksThenDrawsAgain() {
    QFETCH(bool, confirm);
    const QString id = tournamentNamed(QStringLiteral("Torneo Apertura de Otoño"));
    // There has to be a draw before it can be made again, so the matches are generated on the
    // service before the page opens.
    QCOMPARE(standin_.send("POST", tournamentPath(id, QStringLiteral("schedule"))).status, 200);
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Torneo Apertura de Otoño"));
    QVERIFY(page);
    TournamentMatchesSection *section = page->matchesSection();
    QTRY_VERIFY(section->rescheduleButton()->isVisible());
    QTRY_VERIFY(!section->rounds().isEmpty());
    QVERIFY(standin_->clearRequests());
    // The answer is staged ahead of the click, so the question is settled without a dialog waiting
    // for someone.
    confirm_destructive_seam::setNextAnswer(confirm);
    QTest::mouseClick(section->rescheduleButton(), Qt::LeftButton);
    QTRY_VERIFY(!page->isBusy());
    // Checked in both rows: even when the answer is no, the question must have been asked.
    QVERIFY(confirm_destructive_seam::lastRequest());
    QCOMPARE(confirm_destructive_seam::lastRequest()->confirmLabel, QStringLiteral("Reconfigurar"));
    const QString reschedulePath = tournamentPath(id, QStringLiteral("reschedule"));
    if (!confirm) {
      QCOMPARE(countOf(*standin_, QStringLiteral("POST"), reschedulePath), 0);
      return;
    }
    // The start and the end of the message are checked apart, so the test does not fix how many
    // slots are freed.
    QTRY_VERIFY(SnackBarHost::of(opened.window())
                    ->currentText()
                    .startsWith(QStringLiteral("Reconfigurado: ")));
    QVERIFY(SnackBarHost::of(opened.window())
                ->currentText()
                .endsWith(QStringLiteral(" franjas liberadas")));
    // These reads came after the log was emptied, so they are reloads caused by the new draw and
    // not the page's first load.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        tournamentPath(id, QStringLiteral("slots"))) >= 1);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        tournamentPath(id, QStringLiteral("bracket"))) >= 1);
    // With its matches gone the tournament is back at its fixture, as before the first draw.
    QTRY_VERIFY(section->fixture()->isVisible());
  }

  // Each kind shows the tables of its own play, from the service's answers.
  void theTablesFollowTheKind() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    LeagueTableSection *league = page->leagueTableSection();
    // A league has one table for all its pairs, shown as a single group card with the name "Grupo
    // General".
    QTRY_COMPARE(league->view()->cards().size(), 1);
    GroupCard *general = league->view()->cards()[0];
    QCOMPARE(general->titleLabel()->text(), QStringLiteral("Grupo General"));
    QCOMPARE(general->countLabel(), QStringLiteral("6 parejas"));
    QVERIFY(!page->groupsSection()->isVisible());
    QVERIFY(!page->bracketSection()->isVisible());
    QVERIFY(!page->americanoRankingSection()->isVisible());

    // The same window now moves on to another tournament, so from here the checks use `americano`
    // and no longer `page`.
    TournamentDetailScreen *americano = openPage(opened, QStringLiteral("Americano Nocturno"));
    QVERIFY(americano);
    QTRY_COMPARE(americano->americanoRankingSection()->table()->rowCount(), 8);
    // Row 0 of the table holds the column headings, not a player.
    QCOMPARE(americano->americanoRankingSection()->table()->rowTexts(0),
             (QStringList{"#", "Jugador", "PJ", "PG", "Pts"}));
    QVERIFY(!americano->leagueTableSection()->isVisible());
  }

  // Once the service drew the groups, the groups card shows them and leads to the playoff.
  void drawnGroupsLeadToThePlayoff() {
    const QString id = tournamentNamed(QStringLiteral("Torneo Apertura de Otoño"));
    QCOMPARE(standin_.send("POST", tournamentPath(id, QStringLiteral("schedule"))).status, 200);
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Torneo Apertura de Otoño"));
    QVERIFY(page);
    GroupsSection *groups = page->groupsSection();
    // The demo's 16 pairs make four groups of four, which is why each count below reads "4
    // parejas".
    QTRY_COMPARE(groups->view()->cards().size(), 4);
    QCOMPARE(groups->view()->cards()[0]->countLabel(), QStringLiteral("4 parejas"));
    QVERIFY(groups->view()->cards()[0]->isExpanded());
    QTRY_VERIFY(groups->playoffButton()->isVisible());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(groups->playoffButton(), Qt::LeftButton);
    QTRY_VERIFY(!page->isBusy());
    // No group match has a result yet: the service refuses, and says why. The message is read
    // before the request log, whose fetch can outlast it on a loaded machine.
    QTRY_VERIFY(!SnackBarHost::of(opened.window())->currentText().isEmpty());
    // One request was sent even though it was refused, so the refusal came from the service and
    // was not decided by the page.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"),
                     tournamentPath(id, QStringLiteral("playoff/generate"))),
             1);
  }

  void aMatchWithoutBothPairsOpensNothing() {
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, QStringLiteral("Liga de los Jueves"));
    QVERIFY(page);
    // Built by hand with pair A alone; pairBId stays without a value. The ids need not exist,
    // since the page has to stop before asking the service about them.
    TournamentMatchOut match;
    match.id = QStringLiteral("m-x");
    match.pairAId = QStringLiteral("p1");
    page->openResultSheet(match);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Este partido todavía no tiene las dos parejas asignadas"));
    // Looked for after the message has appeared, when the page has already decided, so a missing
    // sheet is not just a late one.
    QVERIFY(opened.window()->findChild<BottomSheet *>(QStringLiteral("matchResultBottomSheet")) ==
            nullptr);
  }
};

// Supplies main with a QApplication, which the widgets need. The generated .moc is included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestTournamentPage)
#include "test_tournament_page.moc"
