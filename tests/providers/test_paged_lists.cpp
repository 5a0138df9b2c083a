/*
 * Runs the same scenarios over two paginated providers against a fake HTTP service, hiding both
 * behind a record of closures so that one test body serves either. A test states in shared fields
 * which offsets answer, with how many items, and which answers are held back. The fake's handler
 * reads those fields when a request arrives, so changing them between calls changes the next
 * answer. The usual order is to fill the page sizes, start the list, wait for its first page and
 * then load more. Checks look at a flat snapshot of the state and at the offsets requested so far.
 */
#include "providers/paged_player_providers.h"
#include "providers/selected_club_provider.h"
#include "providers_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <functional>
#include <memory>

// The two lists that come fifty at a time: the players' directory and the club ranking share
// how pages are asked for, appended, retried and dropped.

namespace {

// What a test looks at in either list.
struct Seen {
  // The three flags do not exclude one another: after a failed further page both failed and
  // hasValue are true.
  bool loading = false;
  bool failed = false;
  bool hasValue = false;
  QStringList ids;
  bool hasMore = false;
  bool isLoadingMore = false;
};

// The list is copied whenever the state carries one, whatever else it says, so an error that still
// holds items shows their ids. Without a value the ids stay empty and both page flags false.
template <class Item> Seen seen(const AsyncValue<PaginatedListState<Item>> &state) {
  Seen s;
  s.loading = state.isLoading();
  s.failed = state.hasError();
  s.hasValue = state.hasValue();
  if (const PaginatedListState<Item> *list = state.valueOrNull()) {
    for (const Item &item : list->items) {
      s.ids.append(item.userId);
    }
    s.hasMore = list->hasMore;
    s.isLoadingMore = list->isLoadingMore;
  }
  return s;
}

// One of the two lists, for one key.
struct PagedList {
  // Used both to register the fake's handler and to find this list's requests again, so the two
  // cannot drift apart.
  QString path;
  // The caller has to keep the returned subscription: once nobody watches, the list and its pages
  // go.
  std::function<ProviderSubscription(ProviderContainer &)> watch;
  std::function<Seen(ProviderContainer &)> read;
  std::function<QCoro::Task<>(ProviderContainer &)> loadMore;
  std::function<void(ProviderContainer &)> invalidate;
  // Builds the JSON of one item from its id, since the two lists need different fields.
  std::function<QJsonObject(const QString &)> item;
};

// The pointer argument is unnamed and never read. Callers pass a typed null only so that N is
// deduced and &N::loadMore can be named. The provider is copied into the closures, which outlive
// this call.
template <class P, class N> PagedList pagedList(QString path, P provider, N *, auto item) {
  return PagedList{
      .path = std::move(path),
      .watch = [provider](ProviderContainer &c) { return c.listen(provider, [](const auto &) {}); },
      .read = [provider](ProviderContainer &c) { return seen(c.read(provider)); },
      .loadMore = [provider](ProviderContainer &c) { return c.call(provider, &N::loadMore); },
      .invalidate = [provider](ProviderContainer &c) { c.invalidate(provider); },
      .item = item,
  };
}

const PlayersDirectoryQuery everyone{};
const ClubRankingKey wholeRanking{};

PagedList directory() {
  return pagedList("/players", playersDirectoryProvider(everyone),
                   static_cast<PlayersDirectoryNotifier *>(nullptr), [](const QString &id) {
                     return QJsonObject{{"user_id", id}};
                   });
}
PagedList ranking() {
  // The path names club c1, so the ranking's requests match it only while that club is selected.
  return pagedList("/clubs/c1/rankings/players", clubPlayerRankingProvider(wholeRanking),
                   static_cast<ClubPlayerRankingNotifier *>(nullptr), [](const QString &id) {
                     return QJsonObject{{"user_id", id}, {"avg_score", 7}, {"events", 3}};
                   });
}
PagedList listNamed(const QString &name) {
  // Any name other than "directory" means the ranking.
  return name == "directory" ? directory() : ranking();
}

} // namespace

class TestPagedLists : public QObject {
  Q_OBJECT

  std::unique_ptr<ProvidersFixture> f_;
  // Not reset by init, so a test that reads it must set it first, through start or directly.
  PagedList list_;
  // How many items the page at each offset holds, and with which prefix its ids go; an
  // offset missing here fails with a 500.
  QHash<int, int> pageSizes_;
  QString prefix_ = QStringLiteral("a");
  // Offsets whose answer is built when the request arrives but kept back until the fake is told to
  // release it.
  QSet<int> heldOffsets_;

  // The item builder is copied out of list_, so a handler stays with its own list when list_ is
  // replaced later. Page sizes, prefix and held offsets are read through this at request time and
  // are shared by both lists.
  void serve() {
    const auto item = list_.item;
    f_->fake.on("GET", list_.path)
        .respond([this, item](const RecordedRequest &request, FakeAnswer &a) {
          const int offset = request.queryValue("offset").toInt();
          // An offset mapped to 0 is a valid, empty page. contains tells it from an absent offset,
          // for which value would give 0 as well.
          if (!pageSizes_.contains(offset)) {
            a.reply(500, QJsonObject{{"detail", "Se cayó la base"}});
            return;
          }
          QJsonArray items;
          for (int i = 0; i < pageSizes_.value(offset); ++i) {
            // Ids run on across pages: offset 50 with i = 3 gives "a53". A repeated or skipped
            // page would therefore show in the first and last ids.
            items.append(item(QStringLiteral("%1%2").arg(prefix_).arg(offset + i)));
          }
          a.reply(200, items);
          a.holds = heldOffsets_.contains(offset);
        });
  }
  Seen now() { return list_.read(*f_->container); }
  // In the order of arrival, with failed and still held requests included.
  QList<int> offsetsAsked() const {
    QList<int> offsets;
    for (const RecordedRequest &request : f_->fake.requestsTo("GET", list_.path)) {
      offsets.append(request.queryValue("offset").toInt());
    }
    return offsets;
  }
  // Runs loadMore to its end: whatever it asked for has been answered when it returns.
  void loadMore() { runTask(list_.loadMore(*f_->container)); }
  // The handler and the club must be in place before watching, because watching is what sets off
  // the first request. The test keeps the returned subscription for as long as it needs the list.
  ProviderSubscription start(const QString &name) {
    list_ = listNamed(name);
    serve();
    f_->select(QStringLiteral("c1"));
    return list_.watch(*f_->container);
  }
  // Starts loadMore and lets the test go on while it waits.
  PendingTask<bool> loadMoreMeanwhile() {
    // The coroutine takes the list and the container as parameters, not captures. Parameters are
    // copied into the coroutine's frame, while captures would live in the temporary lambda, which
    // is gone once this statement ends and before the held answer arrives.
    return PendingTask<bool>(
        [](PagedList paged, ProviderContainer *container) -> QCoro::Task<bool> {
          co_await paged.loadMore(*container);
          co_return true;
        }(list_, f_->container.get()));
  }
  static void addListColumn() { QTest::addColumn<QString>("list"); }
  static void bothLists(const char *name) {
    QTest::newRow(qPrintable(QStringLiteral("directory: %1").arg(name))) << QString("directory");
    QTest::newRow(qPrintable(QStringLiteral("ranking: %1").arg(name))) << QString("ranking");
  }

private slots:
  void init() {
    f_ = std::make_unique<ProvidersFixture>();
    // With no sizes set, every offset answers 500 until the test fills the table.
    pageSizes_.clear();
    heldOffsets_.clear();
    prefix_ = QStringLiteral("a");
  }
  void cleanup() { f_.reset(); }

  void pages_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("hasMore");
    for (const QString &list : {QStringLiteral("directory"), QStringLiteral("ranking")}) {
      // The row's name must outlive the call that takes it: a QByteArray, not its data.
      const auto name = [&](const char *text) { return (list + ": " + text).toUtf8(); };
      // A page shorter than 50 ends the list, so loadMore sends nothing and only offset 0 is
      // asked.
      QTest::newRow(name("49 end the list").constData())
          << list << 49 << 0 << QList<int>{0} << 49 << false;
      QTest::newRow(name("an empty first page").constData())
          << list << 0 << 0 << QList<int>{0} << 0 << false;
      // A full first page cannot tell whether more follows. It takes a second request, answered
      // with no items, to turn hasMore off.
      QTest::newRow(name("50 and nothing more").constData())
          << list << 50 << 0 << QList<int>{0, 50} << 50 << false;
      QTest::newRow(name("50 and a short page").constData())
          << list << 50 << 20 << QList<int>{0, 50} << 70 << false;
      // The second page is full too, so after 100 items hasMore stays true.
      QTest::newRow(name("50 and 50").constData())
          << list << 50 << 50 << QList<int>{0, 50} << 100 << true;
    }
  }
  void pages() {
    QFETCH(QString, list);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<int>, asked);
    QFETCH(int, items);
    QFETCH(bool, hasMore);
    // Offset 50 is served even in rows that must not ask for it, so a stray request would be
    // answered and show up in both the offsets and the item count.
    pageSizes_ = {{0, first}, {50, second}};
    const ProviderSubscription watching = start(list);
    QTRY_VERIFY(now().hasValue);
    QCOMPARE(now().hasMore, first >= 50);
    loadMore();
    QCOMPARE(offsetsAsked(), asked);
    QCOMPARE(now().ids.size(), items);
    QCOMPARE(now().hasMore, hasMore);
    QVERIFY(!now().isLoadingMore && !now().failed);
    // first and last need a list that is not empty. For 70 items the last id is "a69".
    if (items > 0) {
      QCOMPARE(now().ids.first(), QStringLiteral("a0"));
      QCOMPARE(now().ids.last(), QStringLiteral("a%1").arg(items - 1));
    }
  }

  void nothingWhileTheFirstPageLoads_data() {
    addListColumn();
    bothLists("held first page");
  }
  void nothingWhileTheFirstPageLoads() {
    QFETCH(QString, list);
    pageSizes_ = {{0, 50}, {50, 50}};
    heldOffsets_ = {0};
    const ProviderSubscription watching = start(list);
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    // The first answer is still held here, so this call can only return by not waiting for it.
    loadMore();
    f_->fake.release();
    QTRY_VERIFY(now().hasValue);
    // Offset 50 would have answered, so its absence shows that the early call was dropped and not
    // queued until the first page came.
    QCOMPARE(offsetsAsked(), QList<int>{0});
    QCOMPARE(now().ids.size(), 50);
  }

  void oneFurtherPageAtATime_data() {
    addListColumn();
    bothLists("second page held");
  }
  void oneFurtherPageAtATime() {
    QFETCH(QString, list);
    pageSizes_ = {{0, 50}, {50, 50}};
    heldOffsets_ = {50};
    const ProviderSubscription watching = start(list);
    QTRY_VERIFY(now().hasValue);
    const PendingTask<bool> pending = loadMoreMeanwhile();
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    QVERIFY(now().isLoadingMore);
    QCOMPARE(now().ids.size(), 50);
    // The second page is still held, so a call that waited for it would never reach the release
    // below.
    loadMore(); // returns at once
    f_->fake.release();
    QTRY_VERIFY(pending.isDone());
    QCOMPARE(offsetsAsked(), (QList<int>{0, 50}));
    QCOMPARE(now().ids.size(), 100);
    QVERIFY(!now().isLoadingMore);
  }

  void aFailedFirstPageStaysFailed_data() {
    addListColumn();
    bothLists("first page refused");
  }
  void aFailedFirstPageStaysFailed() {
    QFETCH(QString, list);
    // No page sizes are set yet, so the first request is answered with a 500.
    const ProviderSubscription watching = start(list);
    QTRY_VERIFY(now().failed);
    QVERIFY(!now().hasValue);
    // From here the service would answer. Only loadMore's refusal to start from a failed first
    // page keeps the state as it is.
    pageSizes_ = {{0, 50}, {50, 50}};
    loadMore();
    QCOMPARE(offsetsAsked(), QList<int>{0});
    QVERIFY(now().failed);
  }

  // The items loaded so far stay inside the error; the next call asks for the same page.
  void aFailedFurtherPageIsAskedAgain_data() {
    addListColumn();
    bothLists("second page refused once");
  }
  void aFailedFurtherPageIsAskedAgain() {
    QFETCH(QString, list);
    pageSizes_ = {{0, 50}};
    const ProviderSubscription watching = start(list);
    QTRY_VERIFY(now().hasValue);
    loadMore();
    QVERIFY(now().failed);
    QVERIFY(now().hasValue);
    QCOMPARE(now().ids.size(), 50);
    // hasMore has to survive the failure, as it is what lets the next call ask again.
    QVERIFY(now().hasMore);
    QVERIFY(!now().isLoadingMore);

    // Offset 50 now answers with 10 items: 50 + 10 = 60, and the short page ends the list.
    pageSizes_.insert(50, 10);
    loadMore();
    QCOMPARE(offsetsAsked(), (QList<int>{0, 50, 50}));
    QVERIFY(!now().failed);
    QCOMPARE(now().ids.size(), 60);
    QVERIFY(!now().hasMore);
  }

  // A page that comes after the list was rebuilt is not mixed into the new list.
  void aLatePageIsDropped_data() {
    addListColumn();
    bothLists("invalidated while the second page was out");
  }
  void aLatePageIsDropped() {
    QFETCH(QString, list);
    pageSizes_ = {{0, 50}, {50, 50}};
    heldOffsets_ = {50};
    const ProviderSubscription watching = start(list);
    QTRY_VERIFY(now().hasValue);
    const PendingTask<bool> pending = loadMoreMeanwhile();
    QTRY_COMPARE(f_->fake.heldCount(), 1);

    // The held page was already built with prefix "a", so "b" marks what the rebuilt list loads.
    // Both fields change before the invalidation because the new first request reads them.
    prefix_ = QStringLiteral("b");
    heldOffsets_.clear();
    list_.invalidate(*f_->container);
    QTRY_COMPARE(offsetsAsked(), (QList<int>{0, 50, 0}));
    // Waiting for "b0" as well keeps the list from before the invalidation from satisfying the
    // condition.
    QTRY_VERIFY(!now().loading && now().hasValue && now().ids.first() == QStringLiteral("b0"));
    f_->fake.release();
    QTRY_VERIFY(pending.isDone());
    // Had the late page been appended, there would be 100 items ending in "a99".
    QCOMPARE(now().ids.size(), 50);
    QCOMPARE(now().ids.last(), QStringLiteral("b49"));
    QVERIFY(!now().isLoadingMore);
    QVERIFY(now().hasMore);
  }

  // Screens watch and call loadMore on the same key; equal keys are one list.
  void equalKeysShareOneList() {
    list_ = directory();
    pageSizes_ = {{0, 50}, {50, 5}};
    serve();
    const auto watching = f_->container->listen(playersDirectoryProvider(PlayersDirectoryQuery{}),
                                                [](const auto &) {});
    // The second key spells out the fields that the first leaves at their defaults. Both count as
    // one key, so one request per offset serves the two subscriptions.
    const auto again = f_->container->listen(
        playersDirectoryProvider(PlayersDirectoryQuery{.q = QString(), .city = std::nullopt}),
        [](const auto &) {});
    QTRY_VERIFY(now().hasValue);
    runTask(f_->container->call(playersDirectoryProvider(PlayersDirectoryQuery{}),
                                &PlayersDirectoryNotifier::loadMore));
    QCOMPARE(seen(f_->container->read(playersDirectoryProvider(everyone))).ids.size(), 55);
    QCOMPARE(offsetsAsked(), (QList<int>{0, 50}));
    QCOMPARE(f_->fake.requests().first().rawQuery, QStringLiteral("limit=50&offset=0"));
    // An empty city and no city are different keys, although keysAsSent expects neither to add a
    // city to the query.
    QVERIFY(!(PlayersDirectoryQuery{.city = QString()} == PlayersDirectoryQuery{}));
  }

  void keysAsSent_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("query");
    QTest::newRow("directory: text and city")
        << "directory" << true << "limit=50&offset=0&q=Ana%20P&city=Rosario";
    QTest::newRow("directory: an empty text and city")
        << "directory" << false << "limit=50&offset=0";
    QTest::newRow("ranking: level and gender")
        << "ranking" << true << "limit=50&offset=0&category=5&gender=femenino";
    QTest::newRow("ranking: no level, an empty gender")
        << "ranking" << false << "limit=50&offset=0";
  }
  void keysAsSent() {
    QFETCH(QString, list);
    QFETCH(bool, given);
    QFETCH(QString, query);
    // The ranking needs a club to send anything. No pages are served in this test, as only the
    // query of the first request matters.
    f_->select(QStringLiteral("c1"));
    ProviderSubscription watching =
        list == "directory"
            ? f_->container->listen(
                  playersDirectoryProvider(given ? PlayersDirectoryQuery{QStringLiteral("Ana P"),
                                                                         QStringLiteral("Rosario")}
                                                 : PlayersDirectoryQuery{QString(), QString()}),
                  [](const auto &) {})
            : f_->container->listen(
                  clubPlayerRankingProvider(given ? ClubRankingKey{5, QStringLiteral("femenino")}
                                                  : ClubRankingKey{std::nullopt, QString()}),
                  [](const auto &) {});
    QTRY_COMPARE(int(f_->fake.requests().size()), 1);
    QCOMPARE(f_->fake.lastRequest().rawQuery, query);
  }

  void rankingWithoutClubIsEmpty() {
    list_ = ranking();
    pageSizes_ = {{0, 50}, {50, 50}};
    serve();
    const ProviderSubscription watching = list_.watch(*f_->container);
    // Checked without waiting: with no club selected the empty list is there at once, not after a
    // request.
    QVERIFY(now().hasValue && !now().loading);
    QVERIFY(now().ids.isEmpty() && !now().hasMore && !now().isLoadingMore);
    loadMore();
    QVERIFY(f_->fake.requests().isEmpty());
  }

  // The ranking belongs to the club; the directory to the client: a new client leaves the
  // ranking as it is and starts the directory over from its first page.
  void whatEachListFollows() {
    pageSizes_ = {{0, 50}, {50, 50}};
    // list_ ends up as the directory, so now and offsetsAsked speak of the directory for the rest
    // of this test, while the handler set up for the ranking stays in place.
    list_ = ranking();
    serve();
    list_ = directory();
    serve();
    f_->select(QStringLiteral("c1"));
    const auto people =
        f_->container->listen(playersDirectoryProvider(everyone), [](const auto &) {});
    const auto rank =
        f_->container->listen(clubPlayerRankingProvider(wholeRanking), [](const auto &) {});
    QTRY_VERIFY(now().hasValue);
    runTask(f_->container->call(playersDirectoryProvider(everyone),
                                &PlayersDirectoryNotifier::loadMore));
    // Two pages are loaded first so that starting over is visible: the count falls from 100 back
    // to 50.
    QCOMPARE(now().ids.size(), 100);
    QTRY_VERIFY(seen(f_->container->read(clubPlayerRankingProvider(wholeRanking))).hasValue);

    f_->replaceClient();
    QTRY_COMPARE(offsetsAsked(), (QList<int>{0, 50, 0}));
    QTRY_VERIFY(now().hasValue && !now().loading);
    QCOMPARE(now().ids.size(), 50);
    // The directory's reload carries the new client's token, so it did not go out through the old
    // one.
    QCOMPARE(f_->fake.lastRequest().header("Authorization"), QStringLiteral("Bearer tok-2"));
    QCOMPARE(f_->fake.requestsTo("GET", "/clubs/c1/rankings/players").size(), 1);

    // Another club: the ranking starts again for it, the directory stays.
    f_->fake.on("GET", "/clubs/c2/rankings/players").reply(200, QJsonArray{});
    f_->select(QStringLiteral("c2"));
    QTRY_VERIFY(seen(f_->container->read(clubPlayerRankingProvider(wholeRanking))).hasValue &&
                !seen(f_->container->read(clubPlayerRankingProvider(wholeRanking))).loading);
    // Club c1 would have given 50 items, so zero shows that the list now comes from c2.
    QCOMPARE(seen(f_->container->read(clubPlayerRankingProvider(wholeRanking))).ids.size(), 0);
    QCOMPARE(offsetsAsked(), (QList<int>{0, 50, 0}));
  }

  // Unwatched, a list goes with its pages; watched again, it starts from the first.
  void releasedWhenUnwatched() {
    list_ = directory();
    pageSizes_ = {{0, 50}, {50, 50}};
    serve();
    {
      // The subscription ends with this block, which is what leaves the list unwatched.
      const ProviderSubscription watching = list_.watch(*f_->container);
      QTRY_VERIFY(now().hasValue);
      loadMore();
      QCOMPARE(now().ids.size(), 100);
    }
    // Polled, because the list need not be gone the moment its last subscription ends.
    QTRY_VERIFY(!f_->container->exists(playersDirectoryProvider(everyone)));
    const ProviderSubscription again = list_.watch(*f_->container);
    QTRY_VERIFY(now().hasValue);
    QCOMPARE(now().ids.size(), 50);
    QCOMPARE(offsetsAsked(), (QList<int>{0, 50, 0}));
  }
};

// Starts a core application without a GUI: these tests need an event loop but no widgets.
QTEST_GUILESS_MAIN(TestPagedLists)
#include "test_paged_lists.moc"
