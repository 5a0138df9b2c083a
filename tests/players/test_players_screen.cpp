// The player directory on the real panel against the stand-in: the search's pause, the city,
// the pages.
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "providers/club_providers.h"
#include "screens/players/player_directory_delegate.h"
#include "screens/players/players_routes.h"
#include "screens/players/players_screen.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/empty_state_card.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString playersPath = QStringLiteral("/api/players");
const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// The directory's requests, oldest first, as their queries.
QList<QUrlQuery> directoryQueries(StandinProcess &standin) {
  QList<QUrlQuery> found;
  for (const QJsonValue &request : standin.requests()) {
    // The path must match exactly, so GETs for images or the club's record stay out of the counts.
    if (request[QStringLiteral("method")].toString() == u"GET" &&
        request[QStringLiteral("path")].toString() == playersPath) {
      found.append(QUrlQuery(request[QStringLiteral("query")].toString()));
    }
  }
  return found;
}

// Decodes the value, so "La%20Plata" compares equal to "La Plata". A missing key gives an empty
// string just as a blank value does; where absence itself matters, the tests ask hasQueryItem()
// instead.
QString valueOf(const QUrlQuery &query, const char *key) {
  return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Builds an answer of count players numbered on from the given start. playersPage(50) holds many-0
// to many-49 and playersPage(10, 50) holds many-50 to many-59, so a second page repeats no id of
// the first.
QJsonArray playersPage(int count, int from = 0) {
  QJsonArray page;
  for (int i = from; i < from + count; ++i) {
    // The level runs from 1 to 8 and starts over: i = 7 gives 8, i = 8 gives 1.
    page.append(QJsonObject{{"user_id", QStringLiteral("many-%1").arg(i)},
                            {"display_name", QStringLiteral("Jugador %1").arg(i)},
                            {"city", "La Plata"},
                            {"category_level", 1 + i % 8}});
  }
  return page;
}

} // namespace

class TestPlayersScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The panel signed in with the club's record at hand, then at the directory.
  OpenedScreen openDirectory(int height = 720) {
    OpenedScreen opened = startSignedIn(*standin_, DemoUser::admin, 1280, height);
    // The club's record has to be loaded before the page opens, because the directory takes its
    // first city from it. Otherwise the first request would go out without a city and a second one
    // would follow.
    if (!opened || !waitUntil([] {
          return loadedClub(ProviderContainer::current().read(clubDetailProvider)).has_value();
        }) ||
        !opened.go(routes::players())) {
      // An empty OpenedScreen tells the caller that a step failed; each test checks it with
      // QVERIFY before going on.
      return {};
    }
    return opened;
  }

  // Gives null when the page never appears. The result of the second wait is dropped, so a
  // directory still loading after it shows up in the caller's own checks.
  PlayersScreen *openPlayers(OpenedScreen &opened) {
    auto *screen = waitForPage<PlayersScreen>(*opened);
    if (screen) {
      (void)waitUntil([&] { return screen->content()->phase() != AsyncContent::Phase::loading; });
    }
    return screen;
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theDirectoryStartsWithTheClubsCity() {
    OpenedScreen opened = openDirectory();
    QVERIFY(opened);
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    QCOMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    const QList<QUrlQuery> asked = directoryQueries(*standin_);
    // One request only: the city was known from the start, so no unfiltered listing came first.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(valueOf(asked.first(), "city"), QStringLiteral("La Plata"));
    // Fifty is the page size that the paging tests below build on: fewer players than that in an
    // answer means there are no more.
    QCOMPARE(valueOf(asked.first(), "limit"), QStringLiteral("50"));
    QCOMPARE(valueOf(asked.first(), "offset"), QStringLiteral("0"));
    QVERIFY(!asked.first().hasQueryItem(QStringLiteral("q")));
    // Three demo players live in La Plata; a short page ends the list.
    QCOMPARE(screen->list()->rows()->rowCount(), 3);
    const QList<Chip *> chips = screen->cityChipButtons();
    // One chip for every city together and one for the club's own city.
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips[0]->text(), QStringLiteral("Todas"));
    QVERIFY(!chips[0]->isChecked());
    QCOMPARE(chips[1]->text(), QStringLiteral("La Plata"));
    QVERIFY(chips[1]->isChecked());

    // Rows are painted only once the list has a height, and the requests for faces depend on that
    // painting.
    QTRY_VERIFY(screen->list()->height() > 0);
    // The rows painted ask for their players' faces, without the session's token.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/media/")) >= 2);
    // Looks at the whole record, not just the first image, since one request carrying the header
    // is enough to fail.
    for (const QJsonValue &request : standin_->requests()) {
      if (request[QStringLiteral("path")].toString().startsWith(QStringLiteral("/media/"))) {
        QVERIFY(!request[QStringLiteral("headers")].toObject().contains(
            QStringLiteral("authorization")));
      }
    }
    // Paints at once instead of waiting for the event loop, ahead of the picture taken below.
    screen->list()->viewport()->repaint();
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/players_shots");
    // mkpath() also succeeds when the folder is already there, so repeated runs pass.
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/players_directory.png")));

    // "Todas" lists every city, once.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(chips[0], Qt::LeftButton);
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    // All cities is asked for by leaving the key out, not by sending a blank one.
    QVERIFY(!directoryQueries(*standin_).first().hasQueryItem(QStringLiteral("city")));
    // More than the three of La Plata shows that the filter is really gone from the answer.
    QTRY_VERIFY(screen->list()->rows()->rowCount() > 3);

    // A player's row opens their page.
    screen->list()->itemActivated(QStringLiteral("player-1"));
    QTRY_COMPARE(opened.router().location(), routes::playerDetail("player-1"));
  }

  void aSearchWaitsForAPauseAndTwoLetters() {
    OpenedScreen opened = openDirectory();
    QVERIFY(opened);
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    // Drops the request made on opening, so that the counts below come from typing alone.
    QVERIFY(standin_->clearRequests());
    QLineEdit *edit = screen->searchField()->lineEdit();
    QTest::keyClicks(edit, QStringLiteral("a"));
    // Checked straight after the key, while the pause is still running.
    QVERIFY(screen->isSearchPending());
    QTRY_VERIFY(!screen->isSearchPending());
    // One letter searches nothing: the list stays as it was.
    QCOMPARE(directoryQueries(*standin_).size(), 0);
    // The query itself is unchanged too, so a later page or retry would not carry the single
    // letter.
    QCOMPARE(screen->query().q, QString());
    // The field still holds "a", so this key makes the search "ab", the shortest that is sent.
    QTest::keyClicks(edit, QStringLiteral("b"));
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    QCOMPARE(valueOf(directoryQueries(*standin_).first(), "q"), QStringLiteral("ab"));
    QTRY_VERIFY(screen->content()->phase() != AsyncContent::Phase::loading);
    QVERIFY(!screen->isSearchPending());
    // Counted again once the answer is in: the search was sent once and loading it set off no
    // second request.
    QCOMPARE(directoryQueries(*standin_).size(), 1);

    // Nothing found says what was searched.
    QTest::keyClicks(edit, QStringLiteral("zz"));
    // Both letters fall within one pause, so the count goes from 1 to 2 and not to 3.
    QTRY_COMPARE(directoryQueries(*standin_).size(), 2);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::empty);
    FIND_CHILD(EmptyStateCard, empty, screen->content(), "noPlayersFace");
    QTRY_COMPARE(empty->titleLabel()->text(),
                 QStringLiteral("No encontramos jugadores con \"abzz\"."));

    // The cross empties the search: after the pause everyone is listed again.
    FIND_CHILD(QToolButton, clear, screen, "clearSearchButton");
    // The cross is on show while the field holds text.
    QVERIFY(clear->isVisible());
    QVERIFY(standin_->clearRequests());
    clear->click();
    // The text goes at once, but the request waits for the pause like any other edit.
    QCOMPARE(edit->text(), QString());
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    // An empty search leaves q out, the same request as on opening.
    QVERIFY(!directoryQueries(*standin_).first().hasQueryItem(QStringLiteral("q")));
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
  }

  // The two rows sit on either side of the page size: 50 players fill a page, so there may be
  // more, while 49 prove the end.
  void pagesComeAsTheListNearsItsEnd_data() {
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("more");
    QTest::newRow("a full page") << 50 << true;
    QTest::newRow("a short page") << 49 << false;
  }
  void pagesComeAsTheListNearsItsEnd() {
    QFETCH(int, firstPage);
    QFETCH(bool, more);
    // Despite its name, fail() serves here to set a normal answer, status 200 with a body. It is
    // set before the page opens, since opening sends the request, and it covers one GET, leaving
    // the next page to its own rule.
    QVERIFY(standin_->fail(playersPath, 200, playersPage(firstPage), QStringLiteral("GET"), 1));
    OpenedScreen opened = openDirectory();
    QVERIFY(opened);
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    KitListModel *rows = screen->list()->rows();
    // A full page shows 51 rows, fifty players and the loading row; the short one shows its 49
    // players alone.
    QTRY_COMPARE(rows->rowCount(), firstPage + (more ? 1 : 0));
    // rowOf() gives -1 for a key that is not listed, so this ties the loading row to there being
    // more.
    QCOMPARE(rows->rowOf(PlayerDirectoryDelegate::loadingKey()) >= 0, more);
    QVERIFY(standin_->clearRequests());
    if (more) {
      // Has to be in place before the scroll below, which is what asks for the page.
      QVERIFY(standin_->fail(playersPath, 200, playersPage(10, 50), QStringLiteral("GET"), 1));
    }
    QScrollBar *bar = screen->list()->verticalScrollBar();
    // Waits until the list scrolls further than the distance at which it loads ahead. With less,
    // its top would already count as near the end and the scroll would prove nothing.
    QTRY_VERIFY(bar->maximum() > PlayersScreen::loadAheadPx);
    bar->setValue(bar->maximum());
    if (!more) {
      QTRY_COMPARE(bar->value(), bar->maximum());
      QCOMPARE(directoryQueries(*standin_).size(), 0);
      return;
    }
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    // The offset is the number of players already held; the loading row is not counted in it.
    QCOMPARE(valueOf(directoryQueries(*standin_).first(), "offset"), QStringLiteral("50"));
    // A page of ten ends the list: no loading row any more, and nothing more is asked.
    QTRY_COMPARE(rows->rowCount(), 60);
    QCOMPARE(rows->rowOf(PlayerDirectoryDelegate::loadingKey()), -1);
    bar->setValue(bar->maximum());
    QCOMPARE(directoryQueries(*standin_).size(), 1);
  }

  // Past the first page the directory keeps asking for what it lists: the club's city and the
  // search typed.
  void theNextPageKeepsTheFilters_data() {
    QTest::addColumn<QString>("search");
    QTest::newRow("the club's city") << QString();
    QTest::newRow("the city and a search") << QStringLiteral("Jugador");
  }
  void theNextPageKeepsTheFilters() {
    QFETCH(QString, search);
    if (search.isEmpty()) {
      QVERIFY(standin_->fail(playersPath, 200, playersPage(50), QStringLiteral("GET"), 1));
    }
    OpenedScreen opened = openDirectory();
    QVERIFY(opened);
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    KitListModel *rows = screen->list()->rows();
    if (!search.isEmpty()) {
      // The first listing must be in before the rule is set, or it would use up the single answer
      // meant for the search.
      QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
      QVERIFY(standin_->fail(playersPath, 200, playersPage(50), QStringLiteral("GET"), 1));
      QVERIFY(standin_->clearRequests());
      QTest::keyClicks(screen->searchField()->lineEdit(), search);
      // The seven letters are typed in one go, so one request carries the whole word.
      QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
      QCOMPARE(valueOf(directoryQueries(*standin_).first(), "q"), search);
    }
    QTRY_COMPARE(rows->rowCount(), 51);
    // Leaves the next page as the first request on record, which is the one checked below.
    QVERIFY(standin_->clearRequests());
    QVERIFY(standin_->fail(playersPath, 200, playersPage(10, 50), QStringLiteral("GET"), 1));
    QScrollBar *bar = screen->list()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > PlayersScreen::loadAheadPx);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    const QUrlQuery next = directoryQueries(*standin_).first();
    QCOMPARE(valueOf(next, "offset"), QStringLiteral("50"));
    QCOMPARE(valueOf(next, "city"), QStringLiteral("La Plata"));
    // In the row without a search both sides are empty, because valueOf() gives an empty string
    // for a key that is not there.
    QCOMPARE(valueOf(next, "q"), search);
    QTRY_COMPARE(rows->rowCount(), 60);
  }

  void aFailedPageKeepsWhatWasShown() {
    QVERIFY(standin_->fail(playersPath, 200, playersPage(50), QStringLiteral("GET"), 1));
    OpenedScreen opened = openDirectory();
    QVERIFY(opened);
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    KitListModel *rows = screen->list()->rows();
    QTRY_COMPARE(rows->rowCount(), 51);
    // The failure covers one request only, so the retry further down is answered normally with no
    // rule to clear. Its detail text is what the page should show.
    QVERIFY(standin_->fail(playersPath, 503,
                           QJsonObject{{QStringLiteral("detail"), QStringLiteral("En pausa")}},
                           QStringLiteral("GET"), 1));
    QScrollBar *bar = screen->list()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > PlayersScreen::loadAheadPx);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(screen->content()->errorText(), QStringLiteral("En pausa"));
    // Nothing asks again by itself, not even as the rows move under the failure.
    bar->setValue(bar->maximum());
    // Two in all: the first page and the one that failed.
    QCOMPARE(directoryQueries(*standin_).size(), 2);
    // The fifty players stay; the loading row gives way to the failure line's "Reintentar".
    QCOMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    // Down from 51 rows, as the loading row has gone and no player has.
    QCOMPARE(rows->rowCount(), 50);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(screen->content()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    // The retry starts the listing over from 0 rather than asking for the failed page at 50.
    QCOMPARE(valueOf(directoryQueries(*standin_).first(), "offset"), QStringLiteral("0"));
    QTRY_VERIFY(screen->content()->errorText().isEmpty());
  }

  void theClubsCityArrivingLateFiltersTheDirectoryOnce() {
    // Signs in without openDirectory(), which would wait for the very record this test withholds.
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    // The club's record is not at hand when the directory opens.
    QVERIFY(standin_->fail(clubPath, 503, QJsonValue::Undefined, QStringLiteral("GET")));
    ProviderContainer &container = ProviderContainer::current();
    // Drops the record fetched at sign-in; reading the provider then fetches it anew and meets the
    // 503.
    container.invalidate(clubDetailProvider);
    QTRY_VERIFY(container.read(clubDetailProvider).hasError());
    QVERIFY(standin_->clearRequests());
    QVERIFY(opened.go(routes::players()));
    PlayersScreen *screen = openPlayers(opened);
    QVERIFY(screen);
    QTRY_COMPARE(directoryQueries(*standin_).size(), 1);
    QVERIFY(!directoryQueries(*standin_).first().hasQueryItem(QStringLiteral("city")));

    // Order matters: the rule goes first, so that the fetch set off by invalidating succeeds.
    QVERIFY(standin_->clearRules());
    container.invalidate(clubDetailProvider);
    // The record was not cleared since opening, so the second request is the one that the city's
    // arrival caused.
    QTRY_COMPARE(directoryQueries(*standin_).size(), 2);
    QCOMPARE(valueOf(directoryQueries(*standin_).at(1), "city"), QStringLiteral("La Plata"));
    QTRY_COMPARE(screen->cityChipButtons().size(), 2);

    // Chosen once: "Todas" stays for the rest of the page's life, whatever the club does.
    QTest::mouseClick(screen->cityChipButtons().first(), Qt::LeftButton);
    QTRY_COMPARE(directoryQueries(*standin_).size(), 3);
    container.invalidate(clubDetailProvider);
    // The reload has to be over before the check, or the city would be judged before the club
    // could change it.
    QTRY_VERIFY(!container.read(clubDetailProvider).isLoading());
    // No value means every city: the reloaded club did not put La Plata back over the user's
    // choice.
    QCOMPARE(screen->query().city, std::nullopt);
  }
};

QTEST_MAIN(TestPlayersScreen)
#include "test_players_screen.moc"
