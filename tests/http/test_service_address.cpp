/*
 * Checks which base address requests go to: a stored override wins over the default, and a failed
 * read falls back to the default. The tests that load plant a value in the in-memory storage or
 * leave it empty, run the load, and compare its result with the resolved address that clients are
 * then built from. Some go on to send a request and look at which fake service received it, and
 * under which path. The resolved address is shared by the whole process, so it is reset before and
 * after each test.
 */
#include "app_config.h"
#include "core/config/service_address.h"
#include "core/http/build_http_client.h"
#include "core/storage/secure_store.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QHostAddress>
#include <QUrl>

#include <memory>

class TestServiceAddress : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Shared with the store made in loadWithDefault, so values planted or a failure switched on
  // after init are seen by the next load.
  std::shared_ptr<InMemorySecureStorage> storage_;

  // runTask hands back the finished result, so the local store lives for as long as the load that
  // reads from it.
  QString loadWithDefault(const QString &fallback) {
    SecureStore store(storage_);
    return runTask(ServiceAddress::load(store, fallback));
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    storage_ = std::make_shared<InMemorySecureStorage>();
    ServiceAddress::reset();
  }
  void cleanup() { ServiceAddress::reset(); }

  void builtInDefaultIsTheConfiguredAddress() {
    QCOMPARE(ServiceAddress::builtInDefault(), QString::fromUtf8(appConfig::defaultApiBaseUrl));
    const QUrl address(ServiceAddress::builtInDefault());
    QVERIFY2(address.isValid(), qPrintable(address.errorString()));
    QCOMPARE(address.path(), QStringLiteral("/api"));
    // Tokens and passwords travel over HTTPS to the club service; only a service on this
    // machine (the stand-in) is reached in the clear.
    if (!QHostAddress(address.host()).isLoopback() && address.host() != u"localhost") {
      QCOMPARE(address.scheme(), QStringLiteral("https"));
    }
    // Nothing has been loaded since init reset the address, so the built-in one must already be in
    // place.
    QCOMPARE(ServiceAddress::resolved(), ServiceAddress::builtInDefault());
  }

  void withoutOverrideRequestsGoToTheDefault() {
    const QString fallback = fake_->url(QStringLiteral("/api"));
    QCOMPARE(loadWithDefault(fallback), fallback);
    QCOMPARE(ServiceAddress::resolved(), fallback);
    fake_->next().reply(200, QJsonObject{});
    runTask(
        buildHttpClient(ServiceAddress::resolved(), std::nullopt)->get(QStringLiteral("/clubs/7")));
    QCOMPARE(fake_->lastRequest().path, QStringLiteral("/api/clubs/7"));
  }

  void storedOverrideReplacesTheDefaultUnchanged() {
    FakeService other;
    // The slash at the end is kept in the resolved address, yet joining "/v2/" and "/clubs/7" must
    // give "/v2/clubs/7" with a single slash.
    const QString override = other.url(QStringLiteral("/v2/"));
    storage_->values.insert(QString::fromLatin1(SecureStore::apiBaseUrlKey), override);
    QCOMPARE(loadWithDefault(fake_->url(QStringLiteral("/api"))), override);
    QCOMPARE(ServiceAddress::resolved(), override);
    other.next().reply(200, QJsonObject{});
    runTask(buildHttpClient(ServiceAddress::resolved(), QStringLiteral("t"))
                ->get(QStringLiteral("/clubs/7")));
    QCOMPARE(other.lastRequest().path, QStringLiteral("/v2/clubs/7"));
    QVERIFY(fake_->requests().isEmpty());
  }

  // A stored empty value counts as an override; only a missing key, as in
  // withoutOverrideRequestsGoToTheDefault, leads to the default.
  void emptyOverrideIsUsedAsIs() {
    storage_->values.insert(QString::fromLatin1(SecureStore::apiBaseUrlKey), QString());
    QCOMPARE(loadWithDefault(fake_->url(QStringLiteral("/api"))), QString());
    QCOMPARE(ServiceAddress::resolved(), QString());
    // An empty base leaves a relative address, which goes nowhere, and says so.
    const auto failure =
        failureOf<RequestFailure>(buildHttpClient(ServiceAddress::resolved(), QStringLiteral("t"))
                                      ->get(QStringLiteral("/clubs/7")));
    QCOMPARE(failure.kind(), RequestFailure::Kind::other);
    QVERIFY(fake_->requests().isEmpty());
  }

  void failedReadLeavesTheDefaultQuietly() {
    // The override is planted before reads start to fail, so getting the default back shows that
    // the failure was handled, not that the key was missing.
    storage_->values.insert(QString::fromLatin1(SecureStore::apiBaseUrlKey),
                            QStringLiteral("https://elsewhere.example"));
    storage_->failing = true;
    const QString fallback = fake_->url(QStringLiteral("/api"));
    QCOMPARE(loadWithDefault(fallback), fallback);
    QCOMPARE(ServiceAddress::resolved(), fallback);
  }
};

QTEST_MAIN(TestServiceAddress)
#include "test_service_address.moc"
