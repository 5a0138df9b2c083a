/*
 * Checks how the selected club's record and its verified flag follow the club id, the client and
 * the service's answers. Selecting a club changes selectedClubIdProvider, clubDetailProvider then
 * loads the record through the repository and the authenticated client, and isVerifiedClubProvider
 * gives its verdict from that state. The secure store and the client's provider are overridden, so
 * that requests end at a local fake service. Answers must be set on the fake before select(), and
 * since the load goes on after it returns, the tests wait with QTRY macros before they look.
 */
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/service_json.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <memory>

// Lets the optional travel as a test data column; it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using ClubState = AsyncValue<std::optional<ClubOut>>;

// Stands in for the session: each new token makes the authenticated client's provider build a
// new client, as a sign-in or a token refresh does.
inline const auto testTokenProvider = StateProvider<QString>([](Ref &) { return QString("t1"); });

// Inserts verification_status only when one is given; without it the record is left as clubJson()
// makes it.
QJsonObject clubAnswer(const QString &id, const QString &name,
                       std::optional<QString> verification = std::nullopt) {
  QJsonObject json = clubJson({{"id", id}, {"name", name}});
  if (verification) {
    json.insert("verification_status", *verification);
  }
  return json;
}

} // namespace

class TestClubProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;
  // Screens watch these for the whole process; the test keeps them watched the same way.
  ProviderSubscription detailWatch_;
  ProviderSubscription verifiedWatch_;

  ClubState detail() { return container_->read(clubDetailProvider); }
  bool isVerified() { return container_->read(isVerifiedClubProvider); }
  // The record as a screen or the redirect rules read it: none while loading or after a failure.
  std::optional<ClubOut> club() {
    // Two levels can be empty: valueOrNull() is null while there is no value, and the optional
    // behind it is empty when no club is selected. The state is kept in a local so that the
    // pointer is not read from a temporary.
    const ClubState state = detail();
    return state.valueOrNull() ? *state.valueOrNull() : std::nullopt;
  }
  void select(const QString &clubId) {
    runTask(container_->notifier(selectedClubIdProvider).select(clubId));
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    const QString address = fake_->baseUrl();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &ref) { return buildHttpClient(address, ref.watch(testTokenProvider)); }),
    });
    // Listening begins before a club is selected, so each test starts from the state without a
    // club.
    detailWatch_ = container_->listen(clubDetailProvider, [](const ClubState &) {});
    verifiedWatch_ = container_->listen(isVerifiedClubProvider, [](const bool &) {});
  }
  void cleanup() {
    detailWatch_.cancel();
    verifiedWatch_.cancel();
    // The container goes first: nothing it holds may answer into a fake that is gone.
    container_.reset();
    fake_.reset();
  }

  void withoutClubThereIsNothingAndNoRequest() {
    const ClubState state = detail();
    QVERIFY(!state.isLoading());
    QVERIFY(!state.hasError());
    QVERIFY(state.hasValue());
    QVERIFY(!state.valueOrNull()->has_value());
    QVERIFY(isVerified());

    // Even a forced reload has to settle at once and send nothing while no club is selected.
    container_->invalidate(clubDetailProvider);
    QVERIFY(!detail().isLoading());
    QVERIFY(fake_->requests().isEmpty());
  }

  void selectingAClubLoadsItsRecord_data() {
    QTest::addColumn<std::optional<QString>>("verification");
    QTest::addColumn<bool>("verified");
    QTest::newRow("verified") << std::optional<QString>("verified") << true;
    QTest::newRow("pending") << std::optional<QString>("pending") << false;
    QTest::newRow("rejected") << std::optional<QString>("rejected") << false;
    QTest::newRow("status not sent") << std::optional<QString>() << true;
  }
  void selectingAClubLoadsItsRecord() {
    QFETCH(std::optional<QString>, verification);
    QFETCH(bool, verified);
    // The id holds a slash, which must go out as %2F to stay within one path segment.
    fake_->on("GET", "/clubs/c%2F1").reply(200, clubAnswer("c/1", "Padel Norte", verification));

    select("c/1");
    // hasValue() alone would not prove the load, as the state without a club is a value too.
    QTRY_VERIFY(detail().hasValue() && club());
    QCOMPARE(club()->name, QStringLiteral("Padel Norte"));
    QCOMPARE(isVerified(), verified);
    QCOMPARE(fake_->requests().size(), 1);
    QCOMPARE(fake_->lastRequest().header("Authorization"), QStringLiteral("Bearer t1"));
  }

  void whileTheRecordLoadsTheClubCountsAsVerified() {
    fake_->on("GET", "/clubs/c1").stall();
    select("c1");
    // Once the request is in, the stalled answer keeps the load open, so the checks below cannot
    // race with it.
    QTRY_COMPARE(fake_->requests().size(), 1);
    QVERIFY(detail().isLoading());
    QVERIFY(!detail().hasValue());
    QVERIFY(isVerified());
  }

  void selectingAnotherClubLoadsTheNewOne() {
    // "pending" makes the flag false first, so the true seen while c2 loads cannot be left over
    // from this record.
    fake_->on("GET", "/clubs/c1").reply(200, clubAnswer("c1", "Padel Norte", "pending"));
    fake_->on("GET", "/clubs/c2").stall();
    fake_->on("GET", "/clubs/c3").reply(200, clubAnswer("c3", "Padel Sur", "verified"));

    select("c1");
    QTRY_VERIFY(club() && club()->id == "c1");
    QVERIFY(!isVerified());

    // Until the new record arrives nothing of the old club is shown.
    select("c2");
    QTRY_COMPARE(fake_->requestsTo("GET", "/clubs/c2").size(), 1);
    QVERIFY(detail().isLoading());
    QVERIFY(!club());
    QVERIFY(isVerified());

    select("c3");
    QTRY_VERIFY(club() && club()->id == "c3");
    QVERIFY(isVerified());
    QCOMPARE(fake_->requests().size(), 3);
  }

  void failedLoadIsAnErrorWithoutRecord_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("service error") << 500 << QByteArray(R"({"detail":"caído"})");
    // Valid JSON with status 200, yet only the id is there, so reading the record fails.
    QTest::newRow("record that does not read") << 200 << QByteArray(R"({"id":"c1"})");
    QTest::newRow("empty answer") << 200 << QByteArray();
  }
  void failedLoadIsAnErrorWithoutRecord() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    fake_->on("GET", "/clubs/c1").reply(status, body, "application/json");

    select("c1");
    QTRY_VERIFY(detail().hasError());
    // Read as no record by whoever looks at it, and approved for the banner.
    QVERIFY(!club());
    QVERIFY(isVerified());
    // The two rows with status 200 fail while the answer is read and hold a FormatError; the 500
    // row fails as a request and holds a RequestFailure.
    if (status == 200) {
      QVERIFY_THROWS_EXCEPTION(FormatError, detail().requireValue());
    } else {
      QVERIFY_THROWS_EXCEPTION(RequestFailure, detail().requireValue());
    }
    // No further attempt until something asks for one.
    QCOMPARE(fake_->requests().size(), 1);
  }

  void failedReloadCountsAsVerified() {
    fake_->on("GET", "/clubs/c1").reply(200, clubAnswer("c1", "Padel Norte", "pending"));
    // The second answer serves the reload. With it the flag goes from false to true, as the
    // failure outweighs the pending record loaded before.
    fake_->on("GET", "/clubs/c1").reply(503);
    select("c1");
    QTRY_VERIFY(club());
    QVERIFY(!isVerified());

    container_->invalidate(clubDetailProvider);
    QTRY_VERIFY(detail().hasError());
    QVERIFY(isVerified());
  }

  void reloadAfterASaveKeepsTheRecordShown() {
    fake_->on("GET", "/clubs/c1").reply(200, clubAnswer("c1", "Padel Norte", "pending"));
    fake_->on("GET", "/clubs/c1").stall();
    select("c1");
    QTRY_VERIFY(club());

    container_->invalidate(clubDetailProvider);
    QTRY_COMPARE(fake_->requests().size(), 2);
    // Unlike a switch to another club, a reload of the same one keeps the old value, so the flag
    // stays false here.
    QVERIFY(detail().isRefreshing());
    QCOMPARE(club()->name, QStringLiteral("Padel Norte"));
    QVERIFY(!isVerified());
  }

  void newClientRebuildsTheRepositoryButRefetchesNothing() {
    fake_->on("GET", "/clubs/c1").reply(200, clubAnswer("c1", "Padel Norte"));
    select("c1");
    QTRY_VERIFY(club());
    const auto before = container_->read(clubsRepositoryProvider);

    // A new token rebuilds the client and with it the repository. The loaded record must not
    // depend on either, or each token refresh would fetch it again.
    container_->notifier(testTokenProvider).set("t2");
    const auto after = container_->read(clubsRepositoryProvider);
    QVERIFY(after != before);
    QVERIFY(after->client() != before->client());
    QVERIFY(!detail().isLoading());
    QCOMPARE(fake_->requests().size(), 1);

    // The next load goes out on the new client.
    container_->invalidate(clubDetailProvider);
    QTRY_COMPARE(fake_->requests().size(), 2);
    QCOMPARE(fake_->lastRequest().header("Authorization"), QStringLiteral("Bearer t2"));
  }

  void clearingTheClubLeavesNothing() {
    fake_->on("GET", "/clubs/c1").reply(200, clubAnswer("c1", "Padel Norte", "pending"));
    select("c1");
    QTRY_VERIFY(club());

    runTask(container_->notifier(selectedClubIdProvider).clear());
    QVERIFY(!detail().isLoading());
    QVERIFY(!club());
    QVERIFY(isVerified());
    QCOMPARE(fake_->requests().size(), 1);
  }
};

QTEST_MAIN(TestClubProviders)
#include "test_club_providers.moc"
