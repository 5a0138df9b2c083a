// The player's page on the real panel against the stand-in's demo club.
#include "screens/common/person_avatar.h"
#include "screens/players/player_detail_screen.h"
#include "screens/players/player_profile_cards.h"
#include "screens/players/player_ranking_card.h"
#include "screens/players/player_record_cards.h"
#include "screens/players/player_tournaments_card.h"
#include "screens/players/players_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/dialog_shell.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/star_row.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QToolButton>

namespace {

// Used both to replace the service's answer and to count requests. It names the same player-1 that
// the tests open.
const QString detailPath = QStringLiteral("/api/clubs/club-demo/players/player-1/detail");

// The figures sit next to rounding limits on purpose of the checks below: 89.6 is captioned 90 but
// still rates below ninety, and 4.49 is written 4,5. No-shows (1) and late cancels (2) differ, so
// swapped tiles would show. Two averages are sent, which leaves the third ratings row without one.
// The averages stay in the answer even when ratingCount is 0.
QJsonObject clubStats(int ratingCount) {
  return {{"computed_category_level", 3}, {"computed_category_source", "club"},
          {"rating_count", ratingCount},  {"avg_skill_rating", 3.5},
          {"avg_fair_play_rating", 4.49}, {"late_cancel_count", 2},
          {"no_show_count", 1},           {"reputation_score", 89.6}};
}

// A detail as the service might send it, with or without the club's figures.
QJsonObject detailWith(const QJsonValue &stats) {
  // Mostly values at the edge of what the page can word: a name and a biography of blanks, a hand
  // outside the vocabulary and a rating of 999.6. City, preferred side and tournament results are
  // left out altogether.
  QJsonObject detail{{"user_id", "player-1"},
                     {"display_name", "  "},
                     {"bio", "   "},
                     {"gender", "other"},
                     {"dominant_hand", "ambidextrous"},
                     {"elo_rating", 999.6},
                     {"rank_meets_threshold", false}};
  // An undefined value leaves the key out of the answer, while anything else, an array included,
  // is sent as it is.
  if (!stats.isUndefined()) {
    detail.insert("club_stats", stats);
  }
  return detail;
}

} // namespace

class TestPlayerDetailScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Waits for the page and then for its content to leave the loading phase. That phase may end in
  // data or in error and the result of the wait is dropped, so a test that depends on one of them
  // checks the phase itself. Null means the page did not appear.
  PlayerDetailScreen *openPlayer(OpenedScreen &opened) {
    auto *screen = waitForPage<PlayerDetailScreen>(*opened);
    if (!screen) {
      return nullptr;
    }
    auto *content = screen->findChild<AsyncContent *>(QStringLiteral("playerContent"));
    (void)waitUntil([&] { return content->phase() != AsyncContent::Phase::loading; });
    return screen;
  }

private slots:
  // Qt Test runs init and cleanup around each test function and each data row, so an answer
  // replaced in one does not reach the next.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void showsTheDemoPlayer() {
    // Tall enough to show the whole page in its picture.
    OpenedScreen opened =
        openScreen(*standin_, routes::playerDetail("player-1"), DemoUser::admin, 1280, 1700);
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    QCOMPARE(screen->userId(), QStringLiteral("player-1"));
    FIND_CHILD(AsyncContent, content, screen, "playerContent");
    // Checked before the cards are read, so that a failed load reports the service's message and
    // not a wrong label further down.
    QVERIFY2(content->phase() == AsyncContent::Phase::data, qPrintable(content->errorText()));
    FIND_CHILD(PlayerProfileHeader, header, screen, "playerProfileHeader");
    QCOMPARE(header->nameLabel()->fullText(), QStringLiteral("Lucía Gómez"));
    QCOMPARE(header->categoryBadge()->text(), QStringLiteral("5ª"));
    QCOMPARE(header->locationLabel()->text(), QStringLiteral("La Plata, Buenos Aires"));
    // The demo's first players have a face, served by the stand-in.
    QTRY_VERIFY(header->avatar()->showsImage());

    FIND_CHILD(PlayerInfoCard, info, screen, "playerInfoCard");
    // Row 0 is the category with its source, 2 the gender, 3 the hand and 4 the side of the court.
    QCOMPARE(info->rows()[0]->valueLabel()->text(), QStringLiteral("Cat. 5 · autoasignada"));
    QCOMPARE(info->rows()[2]->valueLabel()->text(), QStringLiteral("Femenino"));
    QCOMPARE(info->rows()[3]->valueLabel()->text(), QStringLiteral("Diestro"));
    QCOMPARE(info->rows()[4]->valueLabel()->text(), QStringLiteral("Revés"));

    FIND_CHILD(PlayerRankingCard, ranking, screen, "playerRankingCard");
    // Tile 0 is the category, 1 the level taken from the rating and 2 the reputation.
    QCOMPARE(ranking->tiles()[0]->values().value, QStringLiteral("5"));
    QCOMPARE(ranking->tiles()[1]->values().value, QStringLiteral("Intermedio"));
    QCOMPARE(ranking->tiles()[2]->values().value, QStringLiteral("Excelente"));
    QVERIFY(ranking->positions()[0]->isVisible());
    // The note and the places exclude each other: this player has places to show, so the note
    // stays hidden. The test with replaced answers checks the reverse.
    QVERIFY(ranking->thresholdNote()->isHidden());
    QCOMPARE(ranking->positions()[0]->values().label, QStringLiteral("En La Plata"));
    // Only the total is pinned; the place before it is left open.
    QVERIFY(ranking->positions()[1]->values().value.contains(QStringLiteral(" de 6")));

    FIND_CHILD(PlayerTournamentsCard, tournaments, screen, "playerTournamentsCard");
    QVERIFY(tournaments->isVisible());
    const QList<PlayerTournamentResultTile *> results = tournaments->tiles();
    QCOMPARE(results.size(), 3);
    // One result for each wording: no place yet, a place among pairs, and a count of single
    // players.
    QCOMPARE(results[0]->positionPill()->text(), QStringLiteral("Pendiente"));
    QCOMPARE(results[1]->positionPill()->text(), QStringLiteral("2° de 12 parejas"));
    QCOMPARE(results[2]->participantsLabel()->text(), QStringLiteral("8 jugadores"));
    QCOMPARE(results[0]->subtitleLabel()->text(),
             QStringLiteral("Club Demo · (este club) · 20 mar 2027"));

    FIND_CHILD(PlayerRatingsCard, ratings, screen, "playerRatingsCard");
    // The rows of averages and the "no ratings" label take turns; a rated player has the rows.
    QVERIFY(ratings->rows()[0]->isVisible());
    QVERIFY(ratings->noRatingsLabel()->isHidden());
    FIND_CHILD(PlayerBioCard, bio, screen, "playerBioCard");
    QVERIFY(bio->isHidden());

    // A picture of the page for a person to look at: build/…/tests/players/players_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/players_shots");
    // mkpath also succeeds when the folder is already there, so a second run passes and overwrites
    // the picture.
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/player_detail.png")));
  }

  // hasStats tells whether the answer holds usable figures, rated whether at least one rating
  // stands behind them. The second implies the first, which is why there is no row with ratings
  // but no figures.
  void withAndWithoutTheClubsFigures_data() {
    QTest::addColumn<QJsonValue>("stats");
    QTest::addColumn<bool>("hasStats");
    QTest::addColumn<bool>("rated");
    // Undefined is the value detailWith reads as "leave the key out".
    QTest::newRow("no club figures") << QJsonValue(QJsonValue::Undefined) << false << false;
    // Anything but an object counts as no figures at all.
    QTest::newRow("figures that are not an object") << QJsonValue(QJsonArray{1}) << false << false;
    // The averages are still sent here, so this row proves that the count, not the averages,
    // decides whether the stars appear.
    QTest::newRow("figures, no ratings") << QJsonValue(clubStats(0)) << true << false;
    QTest::newRow("figures and ratings") << QJsonValue(clubStats(4)) << true << true;
  }
  void withAndWithoutTheClubsFigures() {
    QFETCH(QJsonValue, stats);
    QFETCH(bool, hasStats);
    QFETCH(bool, rated);
    // Despite its name, fail with status 200 serves a replaced body as a success. It has to be set
    // before the screen opens, since opening it starts the load.
    QVERIFY(standin_->fail(detailPath, 200, detailWith(stats), QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerProfileHeader, header, screen, "playerProfileHeader");
    FIND_CHILD(PlayerInfoCard, info, screen, "playerInfoCard");
    FIND_CHILD(PlayerRankingCard, ranking, screen, "playerRankingCard");
    FIND_CHILD(PlayerBehaviourCard, behaviour, screen, "playerBehaviourCard");
    FIND_CHILD(PlayerRatingsCard, ratings, screen, "playerRatingsCard");
    // The blank name is shown as sent, neither trimmed nor replaced, but it yields no letter, so
    // the avatar falls back to a question mark.
    QTRY_COMPARE(header->nameLabel()->fullText(), QStringLiteral("  "));
    QCOMPARE(header->avatar()->initial(), QStringLiteral("?"));
    QCOMPARE(header->categoryBadge()->isHidden(), !hasStats);
    // The source "club" becomes the words after the dot. Without figures there is no level either,
    // and the row shows a dash.
    QCOMPARE(info->rows()[0]->valueLabel()->text(),
             hasStats ? QStringLiteral("Cat. 3 · asignada por el club") : QStringLiteral("—"));
    QCOMPARE(info->rows()[1]->valueLabel()->text(), QStringLiteral("—"));
    QCOMPARE(info->rows()[2]->valueLabel()->text(), QStringLiteral("Otro"));
    // A hand the vocabulary does not know is as good as none.
    QCOMPARE(info->rows()[3]->valueLabel()->text(), QStringLiteral("—"));

    const MetricTileValues category = ranking->tiles()[0]->values();
    QCOMPARE(category.value, hasStats ? QStringLiteral("3") : QStringLiteral("—"));
    // A missing caption is nullopt, which is not the same as an empty text.
    QCOMPARE(category.caption,
             hasStats ? std::optional<QString>("asignada por el club") : std::nullopt);
    // 999.6 is under a thousand and so still a beginner's level, though the caption rounds it to
    // 1000. The rating sits outside the club's figures, so this tile reads the same in all four
    // rows.
    QCOMPARE(ranking->tiles()[1]->values().value, QStringLiteral("Principiante"));
    QCOMPARE(ranking->tiles()[1]->values().caption, std::optional<QString>("1000 pts"));
    const MetricTileValues reputation = ranking->tiles()[2]->values();
    // The same split as for the level: 89.6 misses the ninety needed for "Excelente", yet reads 90
    // in the caption.
    QCOMPARE(reputation.value, hasStats ? QStringLiteral("Buena") : QStringLiteral("—"));
    QCOMPARE(reputation.caption, hasStats ? std::optional<QString>("90 / 100") : std::nullopt);
    // The answer says rank_meets_threshold is false, so the note stands in for the places.
    QVERIFY(ranking->thresholdNote()->isVisible());
    QVERIFY(!ranking->positions()[0]->isVisible());

    QCOMPARE(behaviour->noDataLabel()->isVisible(), !hasStats);
    if (hasStats) {
      // Tile 0 counts no-shows and tile 1 late cancels.
      QCOMPARE(behaviour->tiles()[0]->values().value, QStringLiteral("1"));
      QCOMPARE(behaviour->tiles()[1]->values().value, QStringLiteral("2"));
    }
    // The count needs the club's figures but no ratings: with none it reads 0. The rows of
    // averages below need a count above zero.
    QCOMPARE(ratings->countLabel()->isVisible(), hasStats);
    if (hasStats) {
      QCOMPARE(ratings->countLabel()->text(), rated ? QStringLiteral("4") : QStringLiteral("0"));
    }
    // Shown in three of the four rows: missing figures also mean no ratings.
    QCOMPARE(ratings->noRatingsLabel()->isVisible(), !rated);
    QCOMPARE(ratings->rows()[0]->isVisible(), rated);
    if (rated) {
      QCOMPARE(ratings->rows()[0]->averageLabel()->text(), QStringLiteral("3,5"));
      // The text rounds 4.49 to one decimal, but the stars must keep the raw average. Fed the
      // rounded 4.5 they would draw a half star that the player has not reached.
      QCOMPARE(ratings->rows()[1]->averageLabel()->text(), QStringLiteral("4,5"));
      QCOMPARE(ratings->rows()[1]->stars()->average(), 4.49);
      // No average sent: a dash in place of the stars.
      QCOMPARE(ratings->rows()[2]->averageLabel()->text(), QStringLiteral("—"));
      QVERIFY(ratings->rows()[2]->stars()->isHidden());
    }
    // No results and a blank biography leave their cards out.
    FIND_CHILD(PlayerTournamentsCard, playerTournamentsCard, screen);
    // isHidden asks whether the card itself was hidden, so it does not depend on the state of its
    // parents.
    QVERIFY(playerTournamentsCard->isHidden());
    FIND_CHILD(PlayerBioCard, playerBioCard, screen);
    QVERIFY(playerBioCard->isHidden());
  }

  void aFailedLoadSaysWhyAndIsRetried() {
    // The last argument limits the failure to one request; the retry then gets the demo player's
    // real answer.
    QVERIFY(standin_->fail(detailPath, 503,
                           QJsonObject{{"detail", "El servicio está en mantenimiento"}},
                           QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "playerContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    FIND_CHILD(EmptyStateCard, failure, content, "playerLoadErrorCard");
    QCOMPARE(failure->titleLabel()->text(), QStringLiteral("No se pudo cargar el jugador"));
    // The service's own "detail" text reaches the user, under a title that belongs to the screen.
    QCOMPARE(content->errorText(), QStringLiteral("El servicio está en mantenimiento"));
    // Retrying goes through the same content widget, which has to move from error to data without
    // the page being opened anew.
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(PlayerProfileHeader, playerProfileHeader, screen);
    QCOMPARE(playerProfileHeader->nameLabel()->fullText(), QStringLiteral("Lucía Gómez"));
  }

  void theRefreshFetchesThePlayerAgain() {
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerInfoCard, info, screen, "playerInfoCard");
    // Pins the value before the change, so that the new text below can only come from a second
    // fetch.
    QCOMPARE(info->rows()[4]->valueLabel()->text(), QStringLiteral("Revés"));
    // Forgets the requests of the first load, which openPlayer has already waited for. The count
    // at the end then covers the refresh alone.
    QVERIFY(standin_->clearRequests());
    // Another device changes what the service knows of the player.
    QJsonObject changed = detailWith(clubStats(1));
    // detailWith sends no side, so it is added here; "both" is worded "Indistinto".
    changed.insert("preferred_side", "both");
    QVERIFY(standin_->fail(detailPath, 200, changed, QStringLiteral("GET")));
    FIND_CHILD(QToolButton, refresh, screen, "refreshButton");
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_COMPARE(info->rows()[4]->valueLabel()->text(), QStringLiteral("Indistinto"));
    // Comes after the new text has arrived, and shows that one click costs exactly one request.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), detailPath), 1);
  }

  void theRankingInfoExplainsAndCloses() {
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerRankingCard, ranking, screen, "playerRankingCard");
    QCOMPARE(ranking->infoButton()->toolTip(), QStringLiteral("¿Cómo se calcula?"));
    QTest::mouseClick(ranking->infoButton(), Qt::LeftButton);
    DialogShell *dialog = nullptr;
    // The assignment sits inside the polled condition, so the loop both waits for the dialog and
    // keeps the pointer to it.
    QTRY_VERIFY((dialog = opened.window()->findChild<DialogShell *>(
                     QStringLiteral("rankingInfoDialog"))) != nullptr);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("¿Cómo se calcula el ranking?"));
    auto *understood = dialog->findChild<MaterialButton *>(QStringLiteral("understoodButton"));
    QVERIFY(understood);
    // The dialog can be found before it is on screen, and the click is meant for a visible button.
    QTRY_VERIFY(understood->isVisible());
    QTest::mouseClick(understood, Qt::LeftButton);
    // Polled, as the dialog may outlast the click that closes it.
    QTRY_VERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("rankingInfoDialog")));
  }
};

QTEST_MAIN(TestPlayerDetailScreen)
#include "test_player_detail_screen.moc"
