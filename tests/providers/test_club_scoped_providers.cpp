/*
 * Drives providers through a real container against a fake HTTP service and judges them by the
 * state they hold and the requests the service recorded. A table hides each provider's type behind
 * functions, so three tests can run the same steps over all its rows; the remaining tests look at
 * single providers for query text, day bounds, failures and key equality. A test sets the fake's
 * answers, selects a club, listens or awaits, and then counts requests. Those counts hold because
 * every test run begins with a new fixture, and subscriptions are kept in variables because a
 * dropped one may release its provider.
 */
#include "core/http/request_failure.h"
#include "core/platform/clock.h"
#include "providers/booking_providers.h"
#include "providers/classes_providers.h"
#include "providers/club_providers.h"
#include "providers/court_providers.h"
#include "providers/event_hall_providers.h"
#include "providers/match_providers.h"
#include "providers/paged_player_providers.h"
#include "providers/player_providers.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "providers/today_providers.h"
#include "providers/tournament_providers.h"
#include "providers_fixture.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Every club-wide provider a screen watches, through one table: without a club it holds its
// blank value at once and asks nothing; a club fetches it, another club fetches it again, and
// a new client (a sign-in, a token refresh) fetches nothing by itself.

namespace {

// A QDateTime without a zone is local time. The UTC texts expected further down, such as
// 2025-03-01T03:00:00.000Z for this midnight, hold where local time is UTC-3.
const QDateTime march1(QDate(2025, 3, 1), QTime(0, 0));
// The end is the midnight after the last day: March 1 plus 31 days is April 1 at 00:00.
const DateRange march{march1, march1.addDays(31)};
// The gender is left unset, and candidatesQueries() relies on that for its row that adds one.
const CandidatesQuery candidates{
    .categoryMin = 4, .categoryMax = 6, .startDate = march1, .endDate = march1.addDays(2)};

// The overload is picked by the provider's value type. A provider whose value is neither a list,
// an optional nor a paginated state needs its own overload before it can have a row, or row()
// won't compile.
template <class V> bool isBlank(const QList<V> &emptyList) {
  return emptyList.isEmpty();
}
template <class V> bool isBlank(const std::optional<V> &record) {
  return !record.has_value();
}
// Compares with the state type's own empty() rather than looking at the items alone.
template <class V> bool isBlank(const PaginatedListState<V> &emptyList) {
  return emptyList == PaginatedListState<V>::empty();
}

// One provider with its type erased: the functions capture the provider, so rows of unrelated
// value types fit in one list.
struct ProviderRow {
  const char *name;
  // The caller has to keep the returned subscription for as long as the provider should count as
  // watched.
  std::function<ProviderSubscription(ProviderContainer &)> watch;
  // Holds its value, and the value is the blank one (an empty list, none).
  std::function<bool(ProviderContainer &)> holdsBlank;
  // Stricter than having a value: a state that is loading or has an error doesn't count, even if
  // it holds one.
  std::function<bool(ProviderContainer &)> holdsValue;
  // Used as the failure message, so a row whose answer can't be parsed says why.
  std::function<QString(ProviderContainer &)> errorText;
  QString method;
  // "%1" stands for the club id.
  QString path;
  // The body sent for each club. It has to satisfy the provider's parser, or holdsValue never
  // becomes true.
  QJsonValue answer;
  // How many requests one load makes. It is 7 for last7DaysRevenue, which asks once per day, and 1
  // for the other rows.
  int requestsPerFetch = 1;
  // Asked by lifetime() after the watch has ended, to see whether the container still keeps the
  // provider.
  std::function<bool(ProviderContainer &)> exists;
  // Dropped once no screen watches it, rather than kept for the process.
  bool released = false;
};

// Builds a row from any provider. Each lambda captures its own copy of the provider, so the row
// doesn't depend on the argument after this returns.
template <class P>
ProviderRow row(const char *name, P provider, QString method, QString path, QJsonValue answer,
                int requestsPerFetch = 1) {
  // Designated initialisers must follow the order of the fields in ProviderRow. The released flag
  // isn't named here and so keeps its default of false.
  return ProviderRow{
      .name = name,
      .watch =
          [provider](ProviderContainer &container) {
            // The callback ignores the values: the tests read the state themselves and need the
            // subscription just to keep the provider watched.
            return container.listen(provider, [](const auto &) {});
          },
      .holdsBlank =
          [provider](ProviderContainer &container) {
            const auto state = container.read(provider);
            // The order matters: the value is dereferenced only after hasValue() has said there is
            // one.
            return !state.isLoading() && state.hasValue() && isBlank(*state.valueOrNull());
          },
      .holdsValue =
          [provider](ProviderContainer &container) {
            const auto state = container.read(provider);
            return !state.isLoading() && !state.hasError() && state.hasValue();
          },
      .errorText =
          [provider](ProviderContainer &container) { return container.read(provider).errorText(); },
      .method = std::move(method),
      .path = std::move(path),
      .answer = std::move(answer),
      .requestsPerFetch = requestsPerFetch,
      .exists = [provider](ProviderContainer &container) { return container.exists(provider); },
  };
}

// Marks what lifetime() should expect of the row; the provider itself is not changed by it. The
// row is taken by value, so the call can wrap get() or row() inside the table.
ProviderRow released(ProviderRow row) {
  row.released = true;
  return row;
}

// The common case of one GET per load. A row with another method or another request count calls
// row() directly.
template <class P> ProviderRow get(const char *name, P provider, QString path, QJsonValue answer) {
  return row(name, provider, QStringLiteral("GET"), std::move(path), std::move(answer));
}

const QJsonValue emptyList = QJsonArray{};
// An object without keys. The rows answered with it must still reach a value without an error, so
// their parsers have to accept every field missing.
const QJsonValue record = QJsonObject{};
// The bounds are those of the march range, written in UTC. last7DaysRevenue gets this same body
// for each of its seven days, as the table checks that values arrive and not what they are.
const QJsonValue period =
    QJsonObject{{"from_at", "2025-03-01T03:00:00Z"}, {"to_at", "2025-04-01T03:00:00Z"}};

// A static inside the function is built on the first call, when the tests are already running, so
// the table doesn't depend on providers from other source files being initialised before it. It
// lives until exit, so references to its rows stay valid.
const QList<ProviderRow> &providerRows() {
  // Some rows share a path: revenue with last7DaysRevenue, and openTabs with settledTodayTabs.
  // They must carry the same answer, because aNewClientRefetchesNothing() sets the answers of all
  // rows on one fake. A new provider needs just a row here to be covered by the three table tests.
  static const QList<ProviderRow> rows{
      get("clubDetail", clubDetailProvider, "/clubs/%1",
          QJsonObject{{"id", "c"},
                      {"name", "Club"},
                      {"city", "Rosario"},
                      {"timezone", "America/Argentina/Buenos_Aires"},
                      {"created_at", "2025-01-01T10:00:00"}}),
      get("clubPolicy", clubPolicyProvider, "/clubs/%1/policy", QJsonObject{{"club_id", "c"}}),
      get("clubCheckoutConfig", clubCheckoutConfigProvider, "/clubs/%1/checkout-config", record),
      get("fiscalBillingStatus", fiscalBillingStatusProvider, "/clubs/%1/fiscal-billing-status",
          emptyList),
      get("courtsList", courtsListProvider, "/clubs/%1/courts", emptyList),
      get("schedule", scheduleProvider, "/clubs/%1/schedule", emptyList),
      get("pricingRules", pricingRulesProvider, "/clubs/%1/pricing-rules", emptyList),
      get("closuresList", closuresListProvider, "/clubs/%1/closures", emptyList),
      get("bookingsList", bookingsListProvider, "/clubs/%1/bookings", emptyList),
      released(get("clubWaitlist", clubWaitlistProvider, "/clubs/%1/waitlist", emptyList)),
      get("dashboard", dashboardProvider, "/clubs/%1/dashboard", record),
      get("revenue", revenueProvider(march), "/clubs/%1/admin/analytics/revenue", period),
      get("noShow", noShowProvider(march), "/clubs/%1/admin/analytics/no-show", period),
      get("occupancy", occupancyProvider(march), "/clubs/%1/admin/analytics/occupancy", period),
      released(row("last7DaysRevenue", last7DaysRevenueProvider, "GET",
                   "/clubs/%1/admin/analytics/revenue", period, 7)),
      released(get("playerLeaderboard", playerLeaderboardProvider(march),
                   "/clubs/%1/players/leaderboard", record)),
      released(get("playerDetail", playerDetailProvider("u1"), "/clubs/%1/players/u1/detail",
                   QJsonObject{{"user_id", "u1"}})),
      released(get("clubPlayerRanking", clubPlayerRankingProvider({}), "/clubs/%1/rankings/players",
                   emptyList)),
      get("clubReviews", clubReviewsProvider, "/clubs/%1/reviews", emptyList),
      get("clubReviewSummary", clubReviewSummaryProvider, "/clubs/%1/reviews/summary", record),
      get("courtReviews", courtReviewsProvider("k1"), "/clubs/%1/courts/k1/reviews", emptyList),
      get("matchesList", matchesListProvider, "/clubs/%1/matches", emptyList),
      get("openMatchesList", openMatchesListProvider, "/clubs/%1/open-matches", emptyList),
      get("tournamentsList", tournamentsListProvider, "/clubs/%1/tournaments", emptyList),
      get("tournamentMatches", tournamentMatchesProvider("t1"), "/clubs/%1/tournaments/t1/matches",
          emptyList),
      get("tournamentSlots", tournamentSlotsProvider("t1"), "/clubs/%1/tournaments/t1/slots",
          emptyList),
      get("tournamentRegistrations", tournamentRegistrationsProvider("t1"),
          "/clubs/%1/tournaments/t1/registrations", emptyList),
      get("tournamentGroups", tournamentGroupsProvider("t1"), "/clubs/%1/tournaments/t1/groups",
          QJsonObject{
              {"tournament_id", "t1"}, {"qualifiers_per_group", 2}, {"groups", QJsonArray{}}}),
      get("tournamentBracket", tournamentBracketProvider("t1"), "/clubs/%1/tournaments/t1/bracket",
          QJsonObject{{"tournament_id", "t1"},
                      {"kind", "single"},
                      {"total_rounds", 3},
                      {"rounds", QJsonArray{}}}),
      get("tournamentLeagueStandings", tournamentLeagueStandingsProvider("t1"),
          "/clubs/%1/tournaments/t1/league-standings", QJsonObject{{"tournament_id", "t1"}}),
      get("tournamentAmericanoStandings", tournamentAmericanoStandingsProvider("t1"),
          "/clubs/%1/tournaments/t1/americano-standings", QJsonObject{{"tournament_id", "t1"}}),
      get("tournamentManualStandings", tournamentManualStandingsProvider("t1"),
          "/clubs/%1/tournaments/t1/standings", emptyList),
      get("tournamentAnnouncements", tournamentAnnouncementsProvider("t1"),
          "/clubs/%1/tournaments/t1/announcements", emptyList),
      get("tournamentStory", tournamentStoryProvider("t1"), "/clubs/%1/tournaments/t1/story",
          QJsonObject{{"id", "s1"},
                      {"tournament_id", "t1"},
                      {"image_url", "https://cdn.example/s1.png"},
                      {"created_at", "2025-03-01T10:00:00Z"}}),
      row("tournamentCandidates", tournamentCandidatesProvider(candidates), "POST",
          "/clubs/%1/tournaments/candidates", QJsonObject{{"matching", 0}}),
      get("transferActivity", transferActivityProvider, "/clubs/%1/transfer-activity", emptyList),
      get("whatsappTodayConversations", whatsappTodayConversationsProvider,
          "/clubs/%1/whatsapp/conversations", emptyList),
      get("eventHallsList", eventHallsListProvider, "/clubs/%1/event-halls", emptyList),
      get("hallBookings", hallBookingsProvider, "/clubs/%1/event-hall-bookings", emptyList),
      get("classTypes", classTypesProvider, "/clubs/%1/class-types", emptyList),
      get("classTemplates", classTemplatesProvider, "/clubs/%1/class-slot-templates", emptyList),
      get("classMembershipPlans", classMembershipPlansProvider, "/clubs/%1/class-membership-plans",
          emptyList),
      get("upcomingClassSessions", upcomingClassSessionsProvider,
          "/clubs/%1/class-sessions/upcoming", emptyList),
      get("clubCoaches", clubCoachesProvider, "/clubs/%1/coaches", emptyList),
      released(
          get("classStudents", classStudentsProvider({}), "/clubs/%1/class-students", emptyList)),
      get("classSessionBookings", classSessionBookingsProvider("s1"),
          "/clubs/%1/class-sessions/s1/bookings", emptyList),
      released(get("classSessionWaitlist", classSessionWaitlistProvider("s1"),
                   "/clubs/%1/class-sessions/s1/waitlist", emptyList)),
      released(get("classStudentDetail", classStudentDetailProvider("u1"),
                   "/clubs/%1/class-students/u1", QJsonObject{{"user_id", "u1"}})),
      get("storeProducts", storeProductsProvider, "/clubs/%1/store-products/manage", emptyList),
      get("storeCategories", storeCategoriesProvider, "/clubs/%1/store-categories/manage",
          emptyList),
      get("storeInventory", storeInventoryProvider, "/clubs/%1/store-inventory", record),
      get("storeOrders", storeOrdersProvider(std::nullopt), "/clubs/%1/store-orders", emptyList),
      released(get("storeStats", storeStatsProvider(7), "/clubs/%1/store-stats",
                   QJsonObject{{"period_days", 7}})),
      get("openTabs", openTabsProvider, "/clubs/%1/tabs", emptyList),
      get("settledTodayTabs", settledTodayTabsProvider, "/clubs/%1/tabs", emptyList),
  };
  return rows;
}

using Query = QList<std::pair<QString, QString>>;

} // namespace

// Lets a CandidatesQuery be a test data column and be read by QFETCH. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(CandidatesQuery)

class TestClubScopedProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<ProvidersFixture> f_;

  // Fills in the club and counts by method and path, whatever the query: for courtsList and c1 it
  // counts GET /clubs/c1/courts.
  int requestsTo(const ProviderRow &row, const QString &clubId) const {
    return int(f_->fake.requestsTo(row.method, row.path.arg(clubId)).size());
  }
  // Gives the request if there was exactly one, and a default-built one if there were none or
  // several.
  RecordedRequest onlyRequestTo(const QString &method, const QString &path) const {
    const QList<RecordedRequest> requests = f_->fake.requestsTo(method, path);
    return requests.size() == 1 ? requests.first() : RecordedRequest{};
  }

private slots:
  // Qt Test runs init and cleanup around every data row, not just every function, so each row
  // starts with no club, no recorded requests and the client that sends tok-1.
  void init() { f_ = std::make_unique<ProvidersFixture>(); }
  void cleanup() { f_.reset(); }

  // The column holds an index into the table, which spares ProviderRow from being registered as a
  // metatype. The row's name labels it in the test output.
  void followsTheSelectedClubOnly_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < providerRows().size(); ++i) {
      QTest::newRow(providerRows().at(i).name) << i;
    }
  }
  void followsTheSelectedClubOnly() {
    QFETCH(int, index);
    const ProviderRow &row = providerRows().at(index);
    // Both clubs get their answers before anything is watched, so that no request can reach the
    // fake too early.
    for (const QString &club : {QStringLiteral("c1"), QStringLiteral("c2")}) {
      f_->fake.on(row.method, row.path.arg(club))
          .reply(200, answerBytes(row.answer), "application/json");
    }

    // Held to the end of the test, so the provider is watched across both club changes.
    const ProviderSubscription watching = row.watch(*f_->container);
    // Checked without waiting: the blank value must be there on the first read, with no loading
    // state before it.
    QVERIFY(row.holdsBlank(*f_->container));

    f_->select(QStringLiteral("c1"));
    QTRY_VERIFY2(row.holdsValue(*f_->container), qPrintable(row.errorText(*f_->container)));
    QCOMPARE(requestsTo(row, QStringLiteral("c1")), row.requestsPerFetch);
    // Nothing went out before the club was chosen.
    QCOMPARE(int(f_->fake.requests().size()), row.requestsPerFetch);

    // The client is replaced while c1 is still selected. Were the provider to refetch on that
    // alone, c1 would be asked again and the counts below would be too high.
    f_->replaceClient();
    f_->select(QStringLiteral("c2"));
    QTRY_VERIFY(row.holdsValue(*f_->container));
    QCOMPARE(requestsTo(row, QStringLiteral("c2")), row.requestsPerFetch);
    QCOMPARE(requestsTo(row, QStringLiteral("c1")), row.requestsPerFetch);
    // The total over all paths also catches a request to some other address. It is 2 for most rows
    // and 14 for last7DaysRevenue.
    QCOMPARE(int(f_->fake.requests().size()), 2 * row.requestsPerFetch);
    // The new club went through the new client.
    QCOMPARE(f_->fake.lastRequest().header("Authorization"), "Bearer " + f_->currentToken());
  }

  void lifetime_data() { followsTheSelectedClubOnly_data(); }
  // Watches the provider until it has loaded, stops watching, and then asks whether the container
  // still has it.
  void lifetime() {
    QFETCH(int, index);
    const ProviderRow &row = providerRows().at(index);
    f_->fake.on(row.method, row.path.arg("c1"))
        .reply(200, answerBytes(row.answer), "application/json");
    f_->select(QStringLiteral("c1"));
    {
      // The block ends the subscription before the probe begins, so the row's provider is
      // unwatched first.
      const ProviderSubscription watching = row.watch(*f_->container);
      QTRY_VERIFY(row.holdsValue(*f_->container));
    }
    // A released provider goes on the next turn; this one shows that turn has come.
    {
      // The key -1 is used by no row, so the probe can't be mistaken for the storeStats row, which
      // has 7. No answer is set for it, since its result doesn't matter.
      const ProviderSubscription probe =
          f_->container->listen(storeStatsProvider(-1), [](const auto &) {});
    }
    QTRY_VERIFY(!f_->container->exists(storeStatsProvider(-1)));
    // By now the probe, dropped later than the row, is gone. A released row must be gone as well,
    // and any other row must still exist.
    QCOMPARE(row.exists(*f_->container), !row.released);
  }

  // A refresh of the client, alone, leaves every loaded value as it is.
  void aNewClientRefetchesNothing() {
    for (const ProviderRow &row : providerRows()) {
      f_->fake.on(row.method, row.path.arg("c1"))
          .reply(200, answerBytes(row.answer), "application/json");
    }
    f_->select(QStringLiteral("c1"));
    // Keeps every row watched at the same time, up to the end of the test.
    std::vector<ProviderSubscription> watching;
    int expected = 0;
    for (const ProviderRow &row : providerRows()) {
      watching.push_back(row.watch(*f_->container));
      // Comes to the number of rows plus six, because last7DaysRevenue adds seven instead of one.
      expected += row.requestsPerFetch;
    }
    for (const ProviderRow &row : providerRows()) {
      // Each row must have settled before the requests are counted, or a late one could be taken
      // for a refetch.
      QTRY_VERIFY2(row.holdsValue(*f_->container), row.name);
    }
    QCOMPARE(int(f_->fake.requests().size()), expected);

    f_->replaceClient();
    // A request that is sure to come after anything the new client could have set off.
    f_->fake.on("GET", "/clubs/c1/courts").reply(200, QJsonArray{});
    // The invalidated provider is watched, so it fetches again, and this is the single request
    // allowed after the client was replaced.
    f_->container->invalidate(courtsListProvider);
    // One more refetch by any row would take the count past this, and the last request's path
    // shows which one was sent.
    QTRY_COMPARE(int(f_->fake.requests().size()), expected + 1);
    QCOMPARE(f_->fake.lastRequest().path, QStringLiteral("/clubs/c1/courts"));
    QCOMPARE(f_->fake.lastRequest().header("Authorization"), QStringLiteral("Bearer tok-2"));
    for (const ProviderRow &row : providerRows()) {
      QVERIFY2(row.holdsValue(*f_->container), row.name);
    }
  }

  void queriesAsSent_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("query");
    // An empty query means that the request must carry no query items at all.
    QTest::newRow("every booking, without a period") << "/clubs/c1/bookings" << Query{};
    QTest::newRow("everyone's waitlist") << "/clubs/c1/waitlist" << Query{{"mine", "false"}};
    QTest::newRow("inactive halls too")
        << "/clubs/c1/event-halls" << Query{{"include_inactive", "true"}};
    QTest::newRow("cancelled hall bookings too")
        << "/clubs/c1/event-hall-bookings" << Query{{"include_cancelled", "true"}};
    QTest::newRow("conversations of every status") << "/clubs/c1/whatsapp/conversations" << Query{};
    // Local midnight at UTC-3 is 03:00 in UTC, so March runs from March 1 at 03:00Z to April 1 at
    // 03:00Z.
    QTest::newRow("revenue of the period in UTC")
        << "/clubs/c1/admin/analytics/revenue"
        << Query{{"from_at", "2025-03-01T03:00:00.000Z"}, {"to_at", "2025-04-01T03:00:00.000Z"}};
    // The leaderboard calls its bounds from and to, where revenue has from_at and to_at, and adds
    // a limit.
    QTest::newRow("leaderboard of the period in UTC") << "/clubs/c1/players/leaderboard"
                                                      << Query{{"from", "2025-03-01T03:00:00.000Z"},
                                                               {"to", "2025-04-01T03:00:00.000Z"},
                                                               {"limit", "10"}};
  }
  void queriesAsSent() {
    QFETCH(QString, path);
    QFETCH(Query, query);
    // The one path under test gets an answer. Its shape doesn't matter, even for the leaderboard,
    // because the test looks at the request and not at the resulting state.
    f_->fake.on("GET", path).reply(200, QJsonArray{});
    f_->select(QStringLiteral("c1"));
    auto bookings = f_->container->listen(bookingsListProvider, [](const auto &) {});
    auto halls = f_->container->listen(eventHallsListProvider, [](const auto &) {});
    auto hallBookings = f_->container->listen(hallBookingsProvider, [](const auto &) {});
    auto chats = f_->container->listen(whatsappTodayConversationsProvider, [](const auto &) {});
    auto revenue = f_->container->listen(revenueProvider(march), [](const auto &) {});
    auto leaders = f_->container->listen(playerLeaderboardProvider(march), [](const auto &) {});
    auto waitlist = f_->container->listen(clubWaitlistProvider, [](const auto &) {});
    // One request for each of the seven providers listened to above. Every data row starts all
    // seven, so the path under test is among them.
    QTRY_COMPARE(int(f_->fake.requests().size()), 7);
    QCOMPARE(onlyRequestTo("GET", path).queryItems(), query);
  }

  // The day view sees every conversation and every hall as the service sends them.
  void listsKeepWhatTheServiceSends() {
    // One conversation is closed and one is not, so a filter on status would lose an entry and a
    // change of order would show in the ids.
    const QJsonArray conversations{
        QJsonObject{{"id", "w1"}, {"status", "closed"}, {"phone", "+54 9 341 1"}},
        QJsonObject{{"id", "w2"}, {"status", "human"}, {"phone", "+54 9 341 2"}}};
    f_->fake.on("GET", "/clubs/c1/whatsapp/conversations").reply(200, conversations);
    f_->select(QStringLiteral("c1"));
    // Awaits the provider's future to its end, so no subscription or polling is needed before the
    // list is examined.
    const auto chats = runTask(f_->container->future(whatsappTodayConversationsProvider));
    QCOMPARE(chats.size(), 2);
    QCOMPARE(chats.at(0).id, QStringLiteral("w1"));
    QCOMPARE(chats.at(1).id, QStringLiteral("w2"));
  }

  // Transfers since the local day began, sent in UTC; "now" may be given in any zone.
  void transferActivitySinceLocalMidnight_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("paidSince");
    QTest::newRow("half past midnight")
        << QDateTime(QDate(2025, 3, 5), QTime(0, 30)) << "2025-03-05T03:00:00.000Z";
    // 01:30 UTC on March 6 is 22:30 on March 5 at UTC-3, so the day in question is still March 5.
    // Taking the date from the UTC time would give a bound one day late.
    QTest::newRow("late evening, already tomorrow in UTC")
        << QDateTime(QDate(2025, 3, 6), QTime(1, 30), QTimeZone::utc())
        << "2025-03-05T03:00:00.000Z";
    // Madrid is at UTC+1 in early March, so noon there is 11:00 UTC and 08:00 local, again on
    // March 5.
    QTest::newRow("noon in another zone")
        << QDateTime(QDate(2025, 3, 5), QTime(12, 0), QTimeZone("Europe/Madrid"))
        << "2025-03-05T03:00:00.000Z";
  }
  void transferActivitySinceLocalMidnight() {
    QFETCH(QDateTime, now);
    QFETCH(QString, paidSince);
    // Pinned before the provider first runs, since the bound is worked out at that moment.
    const PinnedClock clock(now);
    f_->fake.on("GET", "/clubs/c1/transfer-activity").reply(200, QJsonArray{});
    f_->select(QStringLiteral("c1"));
    runTask(f_->container->future(transferActivityProvider));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(f_->fake.lastRequest().queryItems(), (Query{{"paid_since", paidSince}}));
  }

  // The bound is taken when the provider runs; only an invalidation moves it on.
  void transferActivityKeepsItsDayUntilInvalidated() {
    PinnedClock clock(QDateTime(QDate(2025, 3, 5), QTime(23, 50)));
    f_->fake.on("GET", "/clubs/c1/transfer-activity").reply(200, QJsonArray{});
    f_->select(QStringLiteral("c1"));
    auto watching = f_->container->listen(transferActivityProvider, [](const auto &) {});
    QTRY_VERIFY(f_->container->read(transferActivityProvider).hasValue());
    // From 23:50 on March 5 this moves to 00:10 on March 6, across local midnight. The passing of
    // time alone must not cause a request.
    clock.advanceSecs(20 * 60);
    QCOMPARE(int(f_->fake.requests().size()), 1);
    f_->container->invalidate(transferActivityProvider);
    QTRY_COMPARE(int(f_->fake.requests().size()), 2);
    QCOMPARE(f_->fake.lastRequest().queryValue("paid_since"),
             QStringLiteral("2025-03-06T03:00:00.000Z"));
  }

  // Four ways for the answer to be unusable: an error status, an object in place of the list, text
  // where a number belongs, and an empty body.
  void fiscalBillingStatusNeverFails_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("refused") << 500 << QByteArray(R"({"detail":"ARCA no responde"})");
    QTest::newRow("not a list") << 200 << QByteArray(R"({"emitters":[]})");
    QTest::newRow("a bad entry") << 200 << QByteArray(R"([{"total_12m_cents":"mucho"}])");
    QTest::newRow("no body") << 200 << QByteArray();
  }
  void fiscalBillingStatusNeverFails() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    f_->fake.on("GET", "/clubs/c1/fiscal-billing-status").reply(status, body, "application/json");
    f_->select(QStringLiteral("c1"));
    auto watching = f_->container->listen(fiscalBillingStatusProvider, [](const auto &) {});
    // Waits for loading to end rather than for a value, so that an error would also end the wait
    // and be caught by the next check.
    QTRY_VERIFY(!f_->container->read(fiscalBillingStatusProvider).isLoading());
    const auto state = f_->container->read(fiscalBillingStatusProvider);
    QVERIFY(!state.hasError());
    QVERIFY(state.hasValue() && state.valueOrNull()->isEmpty());
    // A single request also shows that a bad answer is not asked for again.
    QCOMPARE(int(f_->fake.requests().size()), 1);
  }

  // A local and a UTC bound of the same instant are two periods; equal periods are one.
  void datePeriodsAreKeysByInstantAndKind() {
    const DateRange local{march1, march1.addDays(1)};
    const DateRange utc{march1.toUTC(), march1.addDays(1).toUTC()};
    QVERIFY(local.from == utc.from); // the same instants…
    QVERIFY(!(local == utc));        // …yet other keys
    // Built from scratch rather than copied, to show that equality goes by the values.
    QVERIFY(local == (DateRange{QDateTime(QDate(2025, 3, 1), QTime(0, 0)), march1.addDays(1)}));

    f_->fake.on("GET", "/clubs/c1/admin/analytics/revenue").reply(200, period.toObject());
    f_->select(QStringLiteral("c1"));
    // Both listeners use equal keys and so share one provider, which is why one request serves the
    // two of them.
    auto first = f_->container->listen(revenueProvider(local), [](const auto &) {});
    auto again = f_->container->listen(
        revenueProvider({QDateTime(QDate(2025, 3, 1), QTime(0, 0)), march1.addDays(1)}),
        [](const auto &) {});
    QTRY_VERIFY(f_->container->read(revenueProvider(local)).hasValue());
    QCOMPARE(int(f_->fake.requests().size()), 1);
    // The UTC key is another entry in the provider family, so it loads by itself although the
    // period is the same.
    auto inUtc = f_->container->listen(revenueProvider(utc), [](const auto &) {});
    QTRY_COMPARE(int(f_->fake.requests().size()), 2);
    QTRY_VERIFY(f_->container->read(revenueProvider(utc)).hasValue());
    // Both went out as the same UTC text: only the key differs.
    const QList<RecordedRequest> sent =
        f_->fake.requestsTo("GET", "/clubs/c1/admin/analytics/revenue");
    QCOMPARE(sent.at(0).rawQuery, sent.at(1).rawQuery);
  }

  // Each row but the first changes one field of the base query, so a field left out of the
  // comparison makes its row fail.
  void candidatesQueries_data() {
    QTest::addColumn<CandidatesQuery>("other");
    QTest::addColumn<bool>("shared");
    CandidatesQuery same = candidates;
    QTest::newRow("the same five values") << same << true;
    CandidatesQuery gender = candidates;
    gender.gender = QStringLiteral("femenino");
    QTest::newRow("a gender where there was none") << gender << false;
    CandidatesQuery lowest = candidates;
    lowest.categoryMin = 3;
    QTest::newRow("another lowest category") << lowest << false;
    CandidatesQuery highest = candidates;
    highest.categoryMax = 7;
    QTest::newRow("another highest category") << highest << false;
    CandidatesQuery start = candidates;
    // The same instant in another time spec, which must count as a different key, as it does for
    // DateRange.
    start.startDate = candidates.startDate.toUTC();
    QTest::newRow("the same start, in UTC") << start << false;
    CandidatesQuery end = candidates;
    end.endDate = candidates.endDate.addDays(1);
    QTest::newRow("a later end") << end << false;
  }
  void candidatesQueries() {
    QFETCH(CandidatesQuery, other);
    QFETCH(bool, shared);
    QCOMPARE(other == candidates, shared);
    // Equal keys must hash alike to be found in a hash table. Different keys may collide, so
    // nothing is asked of their hashes.
    if (shared) {
      QCOMPARE(qHash(other), qHash(candidates));
    }
    f_->fake.on("POST", "/clubs/c1/tournaments/candidates")
        .reply(200, QJsonObject{{"matching", 0}});
    f_->select(QStringLiteral("c1"));
    auto first =
        f_->container->listen(tournamentCandidatesProvider(candidates), [](const auto &) {});
    // The first query has finished before the second starts, so a shared key must reuse a loaded
    // value and not merely join a request under way.
    QTRY_VERIFY(f_->container->read(tournamentCandidatesProvider(candidates)).hasValue());
    auto second = f_->container->listen(tournamentCandidatesProvider(other), [](const auto &) {});
    QTRY_VERIFY(f_->container->read(tournamentCandidatesProvider(other)).hasValue());
    QCOMPARE(int(f_->fake.requests().size()), shared ? 1 : 2);
  }
};

// Runs with a QCoreApplication, which gives the event loop that the waits and the network need
// without a display. The .moc file is included because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestClubScopedProviders)
#include "test_club_scoped_providers.moc"
