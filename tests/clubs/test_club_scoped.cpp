/*
 * Checks the helpers that turn a repository method into a provider bound to the selected club,
 * using a small courts repository over a fake service. Selecting a club makes the watched
 * providers call the repository with that club's id and hold the answer; without a club they
 * settle on an empty value and send nothing. The repository is rebuilt when the token changes, yet
 * loaded data stays until it is invalidated. releasedCourtProvider differs from courtProvider in
 * its retention, which decides whether data outlives its last listener.
 */
#include "core/http/build_http_client.h"
#include "core/json/record_fields.h"
#include "providers/club_scoped.h"
#include "providers/secure_store_provider.h"
#include "repositories/service_call.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <memory>

namespace {

struct CourtOut {
  QString id;

  static const RecordFields<CourtOut> &fields() {
    static const RecordFields<CourtOut> table("CourtOut", {field::required("id", &CourtOut::id)});
    return table;
  }
  static CourtOut fromJson(const QJsonObject &json) { return fields().read(json); }
  friend bool operator==(const CourtOut &, const CourtOut &) = default;
};

// A repository of the usual shape, over the fake service.
class CourtsRepository {
public:
  explicit CourtsRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

  QCoro::Task<QList<CourtOut>> listCourts(const QString &clubId) const {
    return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("courts")})).list<CourtOut>();
  }
  QCoro::Task<CourtOut> getCourt(const QString &clubId, const QString &courtId) const {
    return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("courts"), courtId}))
        .record<CourtOut>();
  }

private:
  std::shared_ptr<HttpClient> client_;
};

inline const auto testTokenProvider = StateProvider<QString>([](Ref &) { return QString("t1"); });
// Empty until init() overrides it with the fake's address, which is known only once the fake
// exists.
inline const auto testAddressProvider = StateProvider<QString>([](Ref &) { return QString(); });

inline const auto courtsRepositoryProvider =
    Provider<std::shared_ptr<CourtsRepository>>([](Ref &ref) {
      // Watching both makes a new token or address yield a new client and a new repository.
      return std::make_shared<CourtsRepository>(
          buildHttpClient(ref.watch(testAddressProvider), ref.watch(testTokenProvider)));
    });

inline const auto courtsListProvider =
    clubScopedProvider(courtsRepositoryProvider, &CourtsRepository::listCourts);
// The method's first argument comes from the selected club, the second from the family's key.
inline const auto courtProvider =
    clubScopedFamily<QString>(courtsRepositoryProvider, &CourtsRepository::getCourt);
// Makes the same call as courtProvider, but through a lambda instead of a member pointer, so both
// ways of passing the call are covered.
inline const auto releasedCourtProvider = clubScopedFamily<QString>(
    courtsRepositoryProvider,
    [](const CourtsRepository &r, const QString &clubId, const QString &courtId) {
      return r.getCourt(clubId, courtId);
    },
    Retention::autoDispose);

QJsonObject court(const QString &id) {
  return {{"id", id}};
}

} // namespace

class TestClubScoped : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;

  // The id of the court a key holds; empty while loading, failed or with no club.
  QString courtId(const QString &key) {
    const AsyncValue<std::optional<CourtOut>> state = container_->read(courtProvider(key));
    // The pointer is null without a value, and the optional it points at is empty without a club;
    // both must be checked before the id is read.
    const std::optional<CourtOut> *court = state.valueOrNull();
    return court && *court ? (*court)->id : QString();
  }

  void select(const QString &clubId) {
    runTask(container_->notifier(selectedClubIdProvider).select(clubId));
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        testAddressProvider.overrideWithValue(fake_->baseUrl()),
    });
  }
  void cleanup() {
    container_.reset();
    fake_.reset();
  }

  void withoutClubAListIsEmptyAndARecordIsNothing() {
    auto listWatch = container_->listen(courtsListProvider, [](const auto &) {});
    auto recordWatch = container_->listen(courtProvider("k1"), [](const auto &) {});
    const AsyncValue<QList<CourtOut>> list = container_->read(courtsListProvider);
    QVERIFY(list.hasValue() && !list.isLoading());
    QVERIFY(list.valueOrNull()->isEmpty());
    const AsyncValue<std::optional<CourtOut>> record = container_->read(courtProvider("k1"));
    QVERIFY(record.hasValue() && !record.valueOrNull()->has_value());
    QVERIFY(fake_->requests().isEmpty());
  }

  void eachKeyIsFetchedOnceForTheSelectedClub() {
    fake_->on("GET", "/clubs/c1/courts/k1").reply(200, court("k1"));
    fake_->on("GET", "/clubs/c1/courts/k2").reply(200, court("k2"));
    // The id in this answer differs from the key, so the test can tell c2's record from the one c1
    // gave for the same key.
    fake_->on("GET", "/clubs/c2/courts/k1").reply(200, court("k1-of-c2"));
    auto one = container_->listen(courtProvider("k1"), [](const auto &) {});
    auto two = container_->listen(courtProvider("k2"), [](const auto &) {});
    select("c1");
    QTRY_VERIFY(courtId("k1") == "k1" && courtId("k2") == "k2");
    // A second listener joins the record already held, so the count stays at one request per key.
    auto again = container_->listen(courtProvider("k1"), [](const auto &) {});
    QCOMPARE(fake_->requests().size(), 2);

    select("c2");
    QTRY_COMPARE(courtId("k1"), QStringLiteral("k1-of-c2"));
  }

  void aNewClientRefetchesNothing() {
    fake_->on("GET", "/clubs/c1/courts").reply(200, QJsonArray{court("k1")});
    auto watch = container_->listen(courtsListProvider, [](const auto &) {});
    select("c1");
    // valueOr({}) gives an empty list until the answer is in, so a size of 1 means it has been
    // read.
    QTRY_VERIFY(container_->read(courtsListProvider).valueOr({}).size() == 1);

    container_->notifier(testTokenProvider).set("t2");
    QVERIFY(!container_->read(courtsListProvider).isLoading());
    QCOMPARE(fake_->requests().size(), 1);
    container_->invalidate(courtsListProvider);
    QTRY_COMPARE(fake_->requests().size(), 2);
    QCOMPARE(fake_->lastRequest().header("Authorization"), QStringLiteral("Bearer t2"));
  }

  // Kept data stays when nothing watches it; released data goes and is fetched again.
  void lifetimeFollowsTheRetention() {
    fake_->on("GET", "/clubs/c1/courts/k1").reply(200, court("k1"));
    select("c1");
    {
      // Both subscriptions live only in this block; its end leaves the two records without a
      // listener.
      auto kept = container_->listen(courtProvider("k1"), [](const auto &) {});
      auto released = container_->listen(releasedCourtProvider("k1"), [](const auto &) {});
      QTRY_VERIFY(container_->read(courtProvider("k1")).hasValue() &&
                  container_->read(releasedCourtProvider("k1")).hasValue());
    }
    // Waiting for the release first gives the kept record the same time to go, which makes the
    // next check mean something.
    QTRY_VERIFY(!container_->exists(releasedCourtProvider("k1")));
    QVERIFY(container_->exists(courtProvider("k1")));
    // The two families fetch the same path separately, one request each; the third one below is
    // the released record being fetched again.
    QCOMPARE(fake_->requests().size(), 2);

    auto watchedAgain = container_->listen(releasedCourtProvider("k1"), [](const auto &) {});
    QTRY_COMPARE(fake_->requests().size(), 3);
  }
};

QTEST_GUILESS_MAIN(TestClubScoped)
#include "test_club_scoped.moc"
