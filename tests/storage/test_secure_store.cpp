/*
 * Checks the typed SecureStore against the key-value SecureStorage beneath it. One factory, chosen
 * once per run, supplies the backend; a handle from it is opened and cleared of known keys before
 * each case, and runTask turns the coroutine calls into plain results. Cases mostly write through
 * the store and read back either through it or by raw key, so both the value and the key it lies
 * under are checked. The failure case builds a backend of its own.
 */
#include "core/storage/secure_store.h"
#include "plugins/keychain_secure_storage.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QUuid>

#include <functional>
#include <memory>

// The same cases run against the in-memory store and, when QUORVANE_TEST_KEYCHAIN is set,
// against the desktop's real secure store.
class TestSecureStore : public QObject {
  Q_OBJECT

  std::function<std::shared_ptr<SecureStorage>()> openStorage_;
  // Handle for the current case, assigned in init(). Stores under test are built on it and
  // readRaw() reads from it, so both look at the same entries.
  std::shared_ptr<SecureStorage> storage_;

  static QString key(const char *name) { return QString::fromLatin1(name); }

  // Goes around SecureStore to the key itself. A round trip through the store alone would still
  // pass if two keys were swapped.
  std::optional<QString> readRaw(const char *name) { return runTask(storage_->read(key(name))); }

private slots:
  void initTestCase() {
    if (!qEnvironmentVariableIsSet("QUORVANE_TEST_KEYCHAIN")) {
      // Created outside the lambda so that each call to openStorage_ hands out the same object;
      // one made inside would give the second handle in anotherStoreSeesWhatTheFirstWrote a
      // different instance.
      auto shared = std::make_shared<InMemorySecureStorage>();
      openStorage_ = [shared] { return shared; };
      return;
    }
    // A service name of its own, so that the test never touches a real session's keys.
    const QString service =
        QStringLiteral("quorvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The lambda outlives this function, so it holds the name by value. Each call makes a new
    // object, but under the same service name, so a later handle can find what an earlier one
    // wrote.
    openStorage_ = [service] { return std::make_shared<KeychainSecureStorage>(service); };
    // Tries a write and a remove before any case runs. A SecureStorageError here skips the whole
    // test instead of failing every case on a machine without a usable keyring.
    auto probe = openStorage_();
    try {
      runTask(probe->write(QStringLiteral("probe"), QStringLiteral("1")));
      runTask(probe->remove(QStringLiteral("probe")));
    } catch (const SecureStorageError &failure) {
      QSKIP(qPrintable(QStringLiteral("no unlocked Secret Service keyring on this session bus "
                                      "(run under dbus-run-session with scripts/with-keyring): ") +
                       QString::fromUtf8(failure.what())));
    }
  }

  // Qt Test calls this before each test function and each data row. The backend is shared by the
  // whole run, so values left by an earlier case would otherwise show up in the next. Many of
  // these keys are absent at this point, so remove() has to accept a missing key.
  void init() {
    storage_ = openStorage_();
    for (const char *name : {SecureStore::authTokenKey, SecureStore::refreshTokenKey,
                             SecureStore::selectedClubIdKey, SecureStore::apiBaseUrlKey}) {
      runTask(storage_->remove(key(name)));
    }
  }

  void neverWrittenKeysReadAsNone() {
    SecureStore store(storage_);
    QCOMPARE(runTask(store.readAuthToken()), std::nullopt);
    QCOMPARE(runTask(store.readRefreshToken()), std::nullopt);
    QCOMPARE(runTask(store.readApiBaseUrl()), std::nullopt);
  }

  void tokensAreWrittenUnderTheirKeys() {
    SecureStore store(storage_);
    runTask(store.writeAuthToken(QStringLiteral("access-1")));
    runTask(store.writeRefreshToken(QStringLiteral("refresh-1")));
    QCOMPARE(runTask(store.readAuthToken()), std::optional<QString>(QStringLiteral("access-1")));
    QCOMPARE(runTask(store.readRefreshToken()),
             std::optional<QString>(QStringLiteral("refresh-1")));
    QCOMPARE(readRaw(SecureStore::authTokenKey),
             std::optional<QString>(QStringLiteral("access-1")));
    QCOMPARE(readRaw(SecureStore::refreshTokenKey),
             std::optional<QString>(QStringLiteral("refresh-1")));
    // Deletes one token only; the refresh token must survive it.
    runTask(store.deleteAuthToken());
    QCOMPARE(runTask(store.readAuthToken()), std::nullopt);
    QCOMPARE(runTask(store.readRefreshToken()),
             std::optional<QString>(QStringLiteral("refresh-1")));
  }

  void emptyTextIsKeptApartFromNone() {
    // Written by raw key. Qt treats null and empty strings as equal, so the comparison below
    // accepts either, while has_value() rejects a missing entry.
    runTask(storage_->write(key(SecureStore::apiBaseUrlKey), QString()));
    SecureStore store(storage_);
    const auto stored = runTask(store.readApiBaseUrl());
    QVERIFY(stored.has_value());
    QCOMPARE(*stored, QString());
  }

  void deleteAllAuthTokensLeavesNeither_data() {
    QTest::addColumn<bool>("withAccess");
    QTest::addColumn<bool>("withRefresh");
    QTest::newRow("both") << true << true;
    QTest::newRow("only access") << true << false;
    QTest::newRow("only refresh") << false << true;
    // With neither token stored, the delete must still finish without an error.
    QTest::newRow("none") << false << false;
  }
  void deleteAllAuthTokensLeavesNeither() {
    QFETCH(bool, withAccess);
    QFETCH(bool, withRefresh);
    SecureStore store(storage_);
    if (withAccess) {
      runTask(store.writeAuthToken(QStringLiteral("a")));
    }
    if (withRefresh) {
      runTask(store.writeRefreshToken(QStringLiteral("r")));
    }
    // A bystander value: it shows that deleteAllAuthTokens() removes the two tokens and not
    // everything in the storage.
    runTask(store.writeSelectedClubId(QStringLiteral("club-7")));
    runTask(store.deleteAllAuthTokens());
    QCOMPARE(readRaw(SecureStore::authTokenKey), std::nullopt);
    QCOMPARE(readRaw(SecureStore::refreshTokenKey), std::nullopt);
    QCOMPARE(readRaw(SecureStore::selectedClubIdKey),
             std::optional<QString>(QStringLiteral("club-7")));
  }

  void selectedClubIdIsWrittenAndDeleted() {
    SecureStore store(storage_);
    runTask(store.writeSelectedClubId(QStringLiteral("club-7")));
    QCOMPARE(readRaw(SecureStore::selectedClubIdKey),
             std::optional<QString>(QStringLiteral("club-7")));
    // Passing nullopt removes the entry, so the raw read gives none rather than an empty text.
    runTask(store.writeSelectedClubId(std::nullopt));
    QCOMPARE(readRaw(SecureStore::selectedClubIdKey), std::nullopt);

    // The key is empty after the step above, so a new value is written to give
    // deleteSelectedClubId() something to remove.
    runTask(store.writeSelectedClubId(QStringLiteral("club-8")));
    runTask(store.deleteSelectedClubId());
    QCOMPARE(readRaw(SecureStore::selectedClubIdKey), std::nullopt);
  }

  void anotherStoreSeesWhatTheFirstWrote() {
    {
      // The first store is gone before the second opens. With the in-memory backend both use the
      // same storage object, so there the case shows only that the tokens do not live in
      // SecureStore itself.
      SecureStore first(storage_);
      runTask(first.writeAuthToken(QStringLiteral("kept")));
      runTask(first.writeRefreshToken(QStringLiteral("kept-too")));
    }
    // A new handle on the platform store, as after a restart.
    SecureStore second(openStorage_());
    QCOMPARE(runTask(second.readAuthToken()), std::optional<QString>(QStringLiteral("kept")));
    QCOMPARE(runTask(second.readRefreshToken()),
             std::optional<QString>(QStringLiteral("kept-too")));
  }

  // Only the in-memory store can be made to fail on demand, whichever store the others test.
  void storeFailuresReachTheCallerUnchanged_data() {
    QTest::addColumn<QString>("operation");
    // Each name is both the row's title and the lookup key into the table of calls below, so a new
    // row needs an entry there too; an unknown name would yield an empty std::function, which
    // throws when called. "clearSelectedClubId" stands for writeSelectedClubId(nullopt).
    for (const char *operation : {"readAuthToken", "writeAuthToken", "deleteAuthToken",
                                  "readRefreshToken", "writeRefreshToken", "deleteAllAuthTokens",
                                  "readApiBaseUrl", "writeSelectedClubId", "clearSelectedClubId"}) {
      QTest::newRow(operation) << QString::fromLatin1(operation);
    }
  }
  void storeFailuresReachTheCallerUnchanged() {
    QFETCH(QString, operation);
    auto failing = std::make_shared<InMemorySecureStorage>();
    failing->failing = true;
    SecureStore store(failing);
    // The table needs one type, a task without a result. Reads return a value, so they are wrapped
    // in a coroutine that awaits them and drops it; writes and deletes already fit.
    const QHash<QString, std::function<QCoro::Task<>()>> calls = {
        {"readAuthToken", [&]() -> QCoro::Task<> { co_await store.readAuthToken(); }},
        {"writeAuthToken", [&] { return store.writeAuthToken(QStringLiteral("a")); }},
        {"deleteAuthToken", [&] { return store.deleteAuthToken(); }},
        {"readRefreshToken", [&]() -> QCoro::Task<> { co_await store.readRefreshToken(); }},
        {"writeRefreshToken", [&] { return store.writeRefreshToken(QStringLiteral("r")); }},
        {"deleteAllAuthTokens", [&] { return store.deleteAllAuthTokens(); }},
        {"readApiBaseUrl", [&]() -> QCoro::Task<> { co_await store.readApiBaseUrl(); }},
        {"writeSelectedClubId", [&] { return store.writeSelectedClubId(QStringLiteral("c")); }},
        {"clearSelectedClubId", [&] { return store.writeSelectedClubId(std::nullopt); }},
    };
    // The std::function copy returned by value() lives until the end of this statement, which
    // keeps the lambda's captures valid while failureOf() runs the coroutine. Both the exception
    // type and its text are checked.
    const auto failure = failureOf<SecureStorageError>(calls.value(operation)());
    QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("secure store unavailable"));
  }
};

QTEST_MAIN(TestSecureStore)
#include "test_secure_store.moc"
