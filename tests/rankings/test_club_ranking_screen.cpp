// The club ranking on the real panel against the stand-in's demo club.
#include "rankings/ranking_samples.h"
#include "screens/players/player_detail_screen.h"
#include "screens/rankings/club_ranking_screen.h"
#include "screens/rankings/ranking_filters.h"
#include "screens/rankings/ranking_info_card.h"
#include "screens/rankings/ranking_row_delegate.h"
#include "screens/rankings/rankings_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString rankingPath = QStringLiteral("/api/clubs/club-demo/rankings/players");

// The queries of the ranking's requests, oldest first.
QList<QUrlQuery> rankingQueries(StandinProcess &standin) {
  // The log is read afresh on each call, so the function can stand inside a QTRY_ macro and notice
  // a request that arrives during the wait. Requests to other paths are skipped, which lets a size
  // count ranking loads alone.
  QList<QUrlQuery> queries;
  for (const QJsonValue &request : standin.requests()) {
    const QJsonObject logged = request.toObject();
    if (logged.value("path").toString() == rankingPath) {
      queries.append(QUrlQuery(logged.value("query").toString()));
    }
  }
  return queries;
}

// Keys in row order, with the rows that are not players too: the podium is one row under
// podiumKey() and the waiting row at the end has loadingKey(). A size is therefore a count of
// rows, which differs from the count of players when either is there.
QStringList rowKeys(KitListView *list) {
  QStringList keys;
  for (int row = 0; row < list->rows()->rowCount(); ++row) {
    keys.append(list->rows()->index(row, 0).data(KitListModel::keyRole).toString());
  }
  return keys;
}

// Rows count from 0 and positions from 1, and a podium moves them further apart: under it, row 1
// holds position 4. A row whose value is not a PlacedRankingEntry would give a default-constructed
// one instead of failing, so ask for a row known to be a player's.
int positionAt(KitListView *list, int row) {
  return list->rows()
      ->index(row, 0)
      .data(KitListModel::valueRole)
      .value<PlacedRankingEntry>()
      .position;
}

} // namespace

class TestClubRankingScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // A member rather than a local, so the folder lasts for the whole run; it is deleted together
  // with the test object.
  QTemporaryDir preferences_;

  // Waits in two steps, for the page and then for its content to leave the loading phase. Null
  // means the page never came, and callers check for it. A load still running when the second wait
  // ends gives the screen back all the same, so a test that needs a certain phase waits for it
  // itself.
  ClubRankingScreen *openRanking(OpenedScreen &opened) {
    auto *screen = waitForPage<ClubRankingScreen>(*opened);
    if (!screen) {
      return nullptr;
    }
    (void)waitUntil([&] { return screen->content()->phase() != AsyncContent::Phase::loading; });
    return screen;
  }

  // A missing key counts as not seen, the state init() leaves behind. QSettings objects of one
  // process with the same names share their values, so what the screen has just stored is read
  // here without a sync.
  static bool storedSeen() {
    QSettings preferences;
    return preferences.value(ClubRankingScreen::infoSeenKey(), false).toBool();
  }

private slots:
  void initTestCase() {
    // The flag lives in the preferences: a folder of this run, never the user's.
    QVERIFY(preferences_.isValid());
    // setPath() has no effect on QSettings objects that already exist, so it runs before the first
    // one, which init() makes.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences_.path());
    // A default-constructed QSettings picks its storage by these two names, so both are set before
    // any is built.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
  }
  void init() {
    // Runs before each data row too. Without it the row "the cross" would start with the flag that
    // "Entendido" had just stored, and its card would never show.
    QSettings preferences;
    preferences.remove(ClubRankingScreen::infoSeenKey());
    preferences.sync();
    QVERIFY(standin_.start());
  }
  void cleanup() { standin_.stop(); }

  void theExplanationShowsUntilDismissed_data() {
    QTest::addColumn<bool>("byCross");
    QTest::newRow("Entendido") << false;
    QTest::newRow("the cross") << true;
  }
  void theExplanationShowsUntilDismissed() {
    QFETCH(bool, byCross);
    {
      // The block destroys the first window before the second opens, so the card's absence there
      // comes from the stored flag and not from a screen that is still alive.
      OpenedScreen opened = openScreen(*standin_, routes::ranking());
      QVERIFY(opened);
      ClubRankingScreen *screen = openRanking(opened);
      QVERIFY(screen);
      RankingInfoCard *card = screen->infoCard();
      QTRY_VERIFY(card->isVisible());
      // The casts bring both buttons to one type, which the conditional operator needs when their
      // own classes differ.
      QTest::mouseClick(byCross ? static_cast<QWidget *>(card->closeButton())
                                : static_cast<QWidget *>(card->understoodButton()),
                        Qt::LeftButton);
      QTRY_VERIFY(!card->isVisible());
      QVERIFY(storedSeen());
    }
    OpenedScreen again = openScreen(*standin_, routes::ranking());
    QVERIFY(again);
    ClubRankingScreen *screen = openRanking(again);
    QVERIFY(screen);
    QVERIFY(!screen->infoCard()->isVisible());
    // The help shows it again without forgetting it was dismissed.
    FIND_CHILD(QToolButton, help, screen, "rankingHelpButton");
    QCOMPARE(help->toolTip(), QStringLiteral("Cómo se calcula"));
    QTest::mouseClick(help, Qt::LeftButton);
    QTRY_VERIFY(screen->infoCard()->isVisible());
    QVERIFY(storedSeen());
  }

  void thePodiumOnlyWithoutFilters() {
    // No count is given, so this answer serves both loads of the test, the unfiltered one and the
    // one after the chip. The same five players come back each time, and only the layout can
    // differ.
    QVERIFY(standin_->fail(rankingPath, 200, rankingEntries(5), QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::ranking());
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    KitListView *list = screen->list();
    // Five players make three rows: players 1 to 3 share the podium, then come the fourth and the
    // fifth.
    QTRY_COMPARE(rowKeys(list),
                 (QStringList{RankingRowDelegate::podiumKey(), "player-4", "player-5"}));
    // The fourth is fourth with the podium above it.
    QCOMPARE(positionAt(list, 1), 4);
    // Drops the first load from the log, so that the chip's request is the only one counted below.
    QVERIFY(standin_->clearRequests());

    // Any filter: no podium, the first three numbered from 1.
    Chip *third = screen->filters()->categoryChips().at(3);
    QCOMPARE(third->text(), QStringLiteral("Tercera"));
    QTest::mouseClick(third, Qt::LeftButton);
    // The count goes from three rows to five, so this wait cannot pass on the old list. The checks
    // after it then read the filtered one.
    QTRY_COMPARE(rowKeys(list).size(), 5);
    QCOMPARE(rowKeys(list).first(), QStringLiteral("player-1"));
    QCOMPARE(positionAt(list, 0), 1);
    QVERIFY(third->isChecked());
    QVERIFY(!screen->filters()->categoryChips().first()->isChecked());
    const QList<QUrlQuery> asked = rankingQueries(*standin_);
    // Five players are fewer than the 50 asked for, so the list is complete and no request for a
    // second page follows.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().queryItemValue("category"), QStringLiteral("3"));
    QCOMPARE(asked.first().queryItemValue("offset"), QStringLiteral("0"));
    QCOMPARE(asked.first().queryItemValue("limit"), QStringLiteral("50"));
    // A filter that is not set is left out of the query, not sent empty.
    QVERIFY(!asked.first().hasQueryItem("gender"));
  }

  void aGenderListsThePlayersOfThatGender() {
    OpenedScreen opened = openScreen(*standin_, routes::ranking());
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    // The first load has to be over before the log is cleared; otherwise its request could be
    // logged afterwards and counted as the chip's.
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    QVERIFY(standin_->clearRequests());
    Chip *women = screen->filters()->genderChips().at(2);
    QCOMPARE(women->text(), QStringLiteral("Femenino"));
    QTest::mouseClick(women, Qt::LeftButton);
    // The request is logged before its answer is drawn. The waits go in that order, the request,
    // the screen's key, the phase and at last the rows, since the phase alone could still be that
    // of the old list.
    QTRY_COMPARE(rankingQueries(*standin_).size(), 1);
    QCOMPARE(rankingQueries(*standin_).first().queryItemValue("gender"),
             QStringLiteral("femenino"));
    QTRY_COMPARE(screen->key().gender, std::optional<QString>("femenino"));
    QTRY_VERIFY(screen->content()->phase() != AsyncContent::Phase::loading);
    // The demo club's ranked women, in the service's order by rating, and none of its men.
    QTRY_COMPARE(rowKeys(screen->list()), (QStringList{"player-5", "player-1", "player-3"}));
    // Three players would be enough for a podium without a filter, so its absence here is due to
    // the filter.
    QVERIFY(!rowKeys(screen->list()).contains(RankingRowDelegate::podiumKey()));
  }

  void aFailedLoadSaysWhyAndKeepsTheFilters() {
    // The count of 1 spends the failure on the first load, and the retry below gets the demo
    // club's own answer.
    QVERIFY(standin_->fail(rankingPath, 503,
                           QJsonObject{{"detail", "El ranking está en mantenimiento"}},
                           QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::ranking());
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::error);
    // The text is the "detail" of the service's body, word for word, and not a general message.
    QCOMPARE(screen->content()->errorText(), QStringLiteral("El ranking está en mantenimiento"));
    QVERIFY(screen->filters()->isVisible());
    QTest::mouseClick(screen->content()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
  }

  void anEmptyRankingSaysSo() {
    // An empty list with status 200 is a phase of its own, neither an error nor data with no rows.
    QVERIFY(standin_->fail(rankingPath, 200, QJsonArray{}, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::ranking());
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::empty);
  }

  void aFullPageAsksForTheNextNearTheEnd() {
    QVERIFY(standin_->fail(rankingPath, 200, rankingEntries(50), QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::ranking(), DemoUser::admin, 1280, 720);
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    KitListView *list = screen->list();
    // 50 players make 49 rows here: the podium, players 4 to 50 and the loading row.
    QTRY_COMPARE(rowKeys(list).last(), RankingRowDelegate::loadingKey());
    // In a window this low the loading row is out of view, and being in the list is not enough to
    // ask for the next page; the scroll below is what does it.
    QCOMPARE(rankingQueries(*standin_).size(), 1);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTRY_COMPARE(rankingQueries(*standin_).size(), 2);
    // The offset counts players already loaded, 50, and not the 48 rows that show them.
    QCOMPARE(rankingQueries(*standin_).last().queryItemValue("offset"), QStringLiteral("50"));
  }

  // At 1280 × 720 every chip of both rows shows whole, "Novena" too, with no bar to scroll
  // them.
  void everyChipShowsWholeAt1280By720() {
    OpenedScreen opened = openScreen(*standin_, routes::ranking(), DemoUser::admin, 1280, 720);
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    FIND_CHILD(RankingFilters, filters, screen, "rankingFilters");
    QTRY_VERIFY(filters->isVisible());
    QCOMPARE(filters->categoryChips().last()->text(), QStringLiteral("Novena"));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/ranking_shots");
    // mkpath() also succeeds when the folder is already there, so the test can be repeated.
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/filters_1280x720.png")));
    // The getters return references to the filters' own lists, which is what allows taking their
    // addresses and walking both rows in one loop.
    for (const QList<Chip *> *chips : {&filters->genderChips(), &filters->categoryChips()}) {
      for (Chip *chip : *chips) {
        QTRY_VERIFY(chip->isVisible());
        // The chip's rectangle in the coordinates of the filters, so that contains() compares like
        // with like however deep the chip is nested.
        const QRect shown(chip->mapTo(filters, QPoint(0, 0)), chip->size());
        // Three checks for three different troubles: a chip placed beyond the filters, one
        // squeezed below the width its text asks for, and one clipped by a parent or covered by
        // another widget, which visibleRegion() shows.
        QVERIFY2(filters->rect().contains(shown), qPrintable(chip->text()));
        QVERIFY2(chip->width() >= chip->sizeHint().width(), qPrintable(chip->text()));
        QVERIFY2(!chip->visibleRegion().isEmpty() &&
                     chip->visibleRegion().boundingRect() == chip->rect(),
                 qPrintable(chip->text()));
      }
    }
    // findChildren() also returns bars that exist but are hidden, so their visibility is checked
    // and not their number.
    for (QScrollBar *bar : filters->findChildren<QScrollBar *>()) {
      QVERIFY(!bar->isVisible());
    }
  }

  // From the 51st player on, the next page is asked for with the filter the list shows.
  void theNextPageKeepsTheFilter_data() {
    QTest::addColumn<bool>("byGender");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::newRow("Tercera") << false << QStringLiteral("category") << QStringLiteral("3");
    QTest::newRow("Femenino") << true << QStringLiteral("gender") << QStringLiteral("femenino");
  }
  void theNextPageKeepsTheFilter() {
    QFETCH(bool, byGender);
    QFETCH(QString, item);
    QFETCH(QString, value);
    OpenedScreen opened = openScreen(*standin_, routes::ranking(), DemoUser::admin, 1280, 720);
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    // The filtered list's first page is full.
    QVERIFY(standin_->fail(rankingPath, 200, rankingEntries(50), QStringLiteral("GET"), 1));
    QVERIFY(standin_->clearRequests());
    const QList<Chip *> chips =
        byGender ? screen->filters()->genderChips() : screen->filters()->categoryChips();
    Chip *chip = chips.at(byGender ? 2 : 3);
    QTest::mouseClick(chip, Qt::LeftButton);
    KitListView *list = screen->list();
    // With a filter there is no podium: 50 player rows and then the loading row.
    QTRY_COMPARE(rowKeys(list).last(), RankingRowDelegate::loadingKey());
    QCOMPARE(rankingQueries(*standin_).size(), 1);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTRY_COMPARE(rankingQueries(*standin_).size(), 2);
    const QUrlQuery next = rankingQueries(*standin_).last();
    QCOMPARE(next.queryItemValue("offset"), QStringLiteral("50"));
    QCOMPARE(next.queryItemValue(item), value);
    // queryItemValue() gives an empty string for an item that is not there, so the other filter
    // must be absent or empty.
    QCOMPARE(next.queryItemValue(byGender ? "category" : "gender"), QString());
    // What the service answered for the filter closes the list: no row of another player.
    QTRY_VERIFY(!rowKeys(list).contains(RankingRowDelegate::loadingKey()));
    QCOMPARE(rowKeys(list).size(), 50);
    QVERIFY(chip->isChecked());
  }

  void aRowOpensThePlayer() {
    OpenedScreen opened = openScreen(*standin_, routes::ranking(), DemoUser::admin, 1280, 900);
    QVERIFY(opened);
    ClubRankingScreen *screen = openRanking(opened);
    QVERIFY(screen);
    KitListView *list = screen->list();
    // Row 0 may be the podium, which stands for three players, so the test takes row 1 and needs
    // at least two rows.
    QTRY_VERIFY(list->rows()->rowCount() >= 2);
    QTRY_VERIFY(list->isVisible());
    // A picture of the page for a person to look at: build/…/tests/rankings/ranking_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/ranking_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/ranking.png")));
    // Read before the click, while the list is still the page shown. A player row's key is the
    // user id, which is why it can be compared with the page that opens.
    const QString key = list->rows()->index(1, 0).data(KitListModel::keyRole).toString();
    const QRect where = list->visualRect(list->rows()->index(1, 0));
    // visualRect() is in the viewport's coordinates and the viewport receives the mouse, so the
    // click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    auto *detail = waitForPage<PlayerDetailScreen>(*opened);
    QVERIFY(detail);
    QCOMPARE(detail->userId(), key);
  }
};

QTEST_MAIN(TestClubRankingScreen)
#include "test_club_ranking_screen.moc"
