// The desk's match creation form on the real panel against the stand-in's demo club: the four
// positions, the schedule switch, what is sent and how it ends.
#include "core/router/router.h"
#include "screens/common/auth_error_panel.h"
#include "screens/common/court_slot_picker.h"
#include "screens/common/player_search_panel.h"
#include "screens/matches/match_create_screen.h"
#include "screens/matches/match_player_tile.h"
#include "screens/matches/matches_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

const QString club = QStringLiteral("/api/clubs/club-demo");
const QString matchesAdmin = club + QStringLiteral("/matches/admin");

} // namespace

class TestMatchCreateScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The form pushed over the day, as a page that links to it would open it.
  static MatchCreateScreen *open(OpenedScreen &opened) {
    if (!opened.push([] { return new MatchCreateScreen(); })) {
      return nullptr;
    }
    return opened.screenAs<MatchCreateScreen>();
  }

  // Fills a position with the first player the search offers for the text, and says which
  // players the search offered.
  static QStringList pick(OpenedScreen &opened, MatchCreateScreen *screen, int position,
                          const QString &text) {
    QTest::mouseClick(screen->playerTile(position), Qt::LeftButton);
    PlayerSearchPanel *panel = nullptr;
    if (!waitUntil([&] { return (panel = opened.window()->findChild<PlayerSearchPanel *>()); })) {
      return {};
    }
    QTest::keyClicks(panel->queryField(), text);
    if (!waitUntil([&] { return panel->shownAnswers() > 0 && !panel->isSearching(); })) {
      return {};
    }
    QStringList offered;
    for (const PlayerSearchResult &player : panel->results()) {
      offered.append(player.userId);
    }
    if (offered.isEmpty()) {
      QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    } else {
      (void)waitUntil([&] { return panel->list()->isVisible(); });
      QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, {},
                        panel->list()->visualRect(panel->list()->model()->index(0, 0)).center());
    }
    (void)waitUntil([&] { return !opened.window()->findChild<PlayerSearchPanel *>(); });
    return offered;
  }

  static MaterialButton *saveButton(QWidget *screen) {
    return screen->findChild<MaterialButton *>(QStringLiteral("saveButton"));
  }

  // Saves, waits for the form to close back onto the day, and gives what was sent.
  QList<QJsonObject> saveAndReadSent(OpenedScreen &opened, MatchCreateScreen *screen) {
    if (!standin_->clearRequests()) {
      return {};
    }
    const QPointer<MatchCreateScreen> form(screen);
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    if (!waitUntil([&] { return form.isNull(); }) ||
        opened.router().location() != QStringLiteral("/today")) {
      return {};
    }
    return bodiesOf(*standin_, "POST", matchesAdmin);
  }

  static void setSchedule(MatchCreateScreen *screen, bool on) {
    auto *schedule = screen->findChild<SwitchTile *>(QStringLiteral("scheduleSwitch"));
    schedule->setChecked(on);
    emit schedule->toggled(on);
  }

  static bool fillFour(OpenedScreen &opened, MatchCreateScreen *screen) {
    const QStringList texts{QStringLiteral("Luc"), QStringLiteral("Mart"), QStringLiteral("Sof"),
                            QStringLiteral("Juan")};
    for (int position = 0; position < 4; ++position) {
      if (pick(opened, screen, position, texts.at(position)).isEmpty()) {
        return false;
      }
    }
    return waitUntil([&] { return screen->draft().totalSelected() == 4; });
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  // Three positions leave it disabled, four enable it; with the switch off only the four
  // players are sent, pair A's first, and the form goes back.
  void fourPlayersWithoutACourtTime() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    MatchCreateScreen *screen = open(opened);
    QVERIFY(screen);
    QCOMPARE(screen->playerTile(0)->titleLabel()->text(), QStringLiteral("Jugador 1"));
    QTRY_VERIFY(!saveButton(screen)->isEnabled());
    QCOMPARE(pick(opened, screen, 0, QStringLiteral("Luc")), QStringList{"player-1"});
    QTRY_COMPARE(screen->playerTile(0)->titleLabel()->text(), QStringLiteral("Lucía Gómez"));
    QCOMPARE(screen->playerTile(0)->subtitleLabel()->text(),
             QStringLiteral("lucia.gomez@example.com"));
    QVERIFY(!pick(opened, screen, 1, QStringLiteral("Mart")).isEmpty());
    QVERIFY(!pick(opened, screen, 2, QStringLiteral("Sof")).isEmpty());
    QTRY_COMPARE(screen->draft().totalSelected(), 3);
    QVERIFY(!saveButton(screen)->isEnabled());
    QVERIFY(!pick(opened, screen, 3, QStringLiteral("Juan")).isEmpty());
    QTRY_VERIFY(saveButton(screen)->isEnabled());

    // A court time chosen and then switched off is not sent.
    setSchedule(screen, true);
    QTRY_VERIFY(screen->slotPicker()->isVisible());
    screen->slotPicker()->chooseDay(QDate::currentDate().addDays(7));
    ValueDropDown *courts = screen->findChild<ValueDropDown *>(QStringLiteral("courtDropDown"));
    QTRY_VERIFY(courts->comboBox()->count() == 4);
    emit courts->comboBox()->activated(0);
    QTRY_VERIFY(screen->slotPicker()->chosenSlot());
    setSchedule(screen, false);
    QTRY_VERIFY(!screen->slotPicker()->isVisible());

    const QList<QJsonObject> sent = saveAndReadSent(opened, screen);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), (QJsonObject{{"player1_a_user_id", "player-1"},
                                        {"player2_a_user_id", "player-2"},
                                        {"player1_b_user_id", "player-3"},
                                        {"player2_b_user_id", "player-4"}}));
  }

  // With the switch on, four players are not enough until a court's slot is chosen; choosing a
  // court preselects its first free slot, which is sent in UTC with the court.
  void aScheduledMatchNeedsASlot() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    MatchCreateScreen *screen = open(opened);
    QVERIFY(screen);
    QVERIFY(fillFour(opened, screen));
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    setSchedule(screen, true);
    QTRY_VERIFY(!saveButton(screen)->isEnabled());
    CourtSlotPicker *picker = screen->slotPicker();
    picker->chooseDay(QDate::currentDate().addDays(7));
    ValueDropDown *courts = screen->findChild<ValueDropDown *>(QStringLiteral("courtDropDown"));
    QTRY_VERIFY(courts->comboBox()->findData(QStringLiteral("club-demo-court-2")) >= 0);
    emit courts->comboBox()->activated(
        courts->comboBox()->findData(QStringLiteral("club-demo-court-2")));
    QTRY_VERIFY(picker->chosenSlot());
    QCOMPARE(*picker->chosenSlot(), picker->loadedSlots().first());
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    const CourtSlotOut slot = *picker->chosenSlot();
    // A picture of the form for a person to look at: build/…/tests/matches/match_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/match_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/match_form.png")));
    const QList<QJsonObject> sent = saveAndReadSent(opened, screen);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("court_id").toString(), QStringLiteral("club-demo-court-2"));
    QCOMPARE(sent.first().value("starts_at").toString(),
             slot.startsAt.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    QCOMPARE(sent.first().value("ends_at").toString(),
             slot.endsAt.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    QCOMPARE(sent.first().size(), 7);
  }

  // The search never offers a player already placed, the one being replaced included; the
  // close button empties a position.
  void placedPlayersAreNotOfferedAgain() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    MatchCreateScreen *screen = open(opened);
    QVERIFY(screen);
    QCOMPARE(pick(opened, screen, 0, QStringLiteral("Luc")), QStringList{"player-1"});
    QTRY_VERIFY(screen->draft().players.at(0).has_value());
    // Replacing Lucía, she is not offered: "Luc" finds nobody else.
    QCOMPARE(pick(opened, screen, 0, QStringLiteral("Luc")), QStringList{});
    QCOMPARE(screen->draft().players.at(0)->userId, QStringLiteral("player-1"));
    QCOMPARE(pick(opened, screen, 1, QStringLiteral("Luc")), QStringList{});
    QTest::mouseClick(screen->playerTile(0)->clearButton(), Qt::LeftButton);
    QTRY_VERIFY(!screen->draft().players.at(0).has_value());
    QTRY_COMPARE(screen->playerTile(0)->titleLabel()->text(), QStringLiteral("Jugador 1"));
    QVERIFY(!screen->findChild<AuthErrorPanel *>(QStringLiteral("duplicatePlayersWarning"))
                 ->isVisible());
  }

  // Reached by its address, with no page below, a saved match leads to the open matches rather
  // than leaving the form to save it again.
  void reachedByItsAddressItEndsOnTheOpenMatches() {
    OpenedScreen opened = openScreen(*standin_, routes::newMatch());
    QVERIFY(opened);
    auto *screen = waitForPage<MatchCreateScreen>(*opened);
    QVERIFY(screen);
    QVERIFY(fillFour(opened, screen));
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    QVERIFY(opened.waitAt(QStringLiteral("/dashboard/open-matches")));
    QCOMPARE(bodiesOf(*standin_, "POST", matchesAdmin).size(), 1);
  }

  // A refusal says the service's "detail", else a text of its own; the form keeps its players.
  void aRefusedCreation_data() {
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("with a detail") << QJsonValue(QJsonObject{{"detail", "Jugador suspendido"}})
                                   << QStringLiteral("Jugador suspendido");
    QTest::newRow("without one") << QJsonValue(QString())
                                 << QStringLiteral("Error al crear el partido");
  }
  void aRefusedCreation() {
    QFETCH(QJsonValue, body);
    QFETCH(QString, message);
    QVERIFY(standin_->fail(matchesAdmin, 422, body, "POST", 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    MatchCreateScreen *screen = open(opened);
    QVERIFY(screen);
    QVERIFY(fillFour(opened, screen));
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    QCOMPARE(opened.topPage(), screen);
    QCOMPARE(screen->draft().totalSelected(), 4);
    QTRY_VERIFY(saveButton(screen)->isEnabled());
  }
};

QTEST_MAIN(TestMatchCreateScreen)
#include "test_match_create_screen.moc"
