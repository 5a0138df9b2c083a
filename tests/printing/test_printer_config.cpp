/*
 * Checks the printer settings at three levels: the PrinterConfig record and its JSON, the
 * repository that reads and writes it over HTTP, and the provider that serves the selected club's
 * settings. Record tests are pure parsing; the others send real requests to a FakeService through
 * a container whose HTTP client and secure store are replaced. The levels treat failure
 * differently: the record and the repository throw, while the provider turns the same failures
 * into an empty optional.
 */
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"
#include "models/printer_records.h"
#include "providers/http_client_providers.h"
#include "providers/printer_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonDocument>

#include <memory>

namespace {

QJsonObject parse(const QByteArray &json) {
  return QJsonDocument::fromJson(json).object();
}

// Each field differs from its default (port 9101 against 9100, width 80 against 58, and so on), so
// a field lost on the way in or out shows up in the round trip.
const QByteArray fullConfig = R"({"enabled":true,"transport":"usb","host":"10.0.0.9","port":9101,
  "printer_name":"TM-T20","paper_width_mm":80,"print_on_charge":false,"print_on_settle":true,
  "copies":3,"kick_drawer":true})";

} // namespace

class TestPrinterConfig : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;

  // Selects the club first, because the provider's answer depends on the selection, then waits for
  // the settings.
  std::optional<PrinterConfig> configOf(const QString &clubId) {
    runTask(container_->notifier(selectedClubIdProvider).select(clubId));
    return runTask(container_->future(printerConfigProvider));
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    const QString address = fake_->baseUrl();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &) { return buildHttpClient(address, QStringLiteral("t1")); }),
    });
  }
  void cleanup() {
    // The container goes first, so its HTTP client is gone before the service it talks to.
    container_.reset();
    fake_.reset();
  }

  void anEmptyObjectReadsAsTheDefaults() {
    const PrinterConfig config = PrinterConfig::fromJson({});
    QVERIFY(!config.enabled);
    QCOMPARE(config.transport, QStringLiteral("network"));
    QVERIFY(!config.host);
    QCOMPARE(config.port, 9100);
    QVERIFY(!config.printerName);
    QCOMPARE(config.paperWidthMm, 58);
    QVERIFY(config.printOnCharge);
    QVERIFY(!config.printOnSettle);
    QCOMPARE(config.copies, 1);
    QVERIFY(!config.kickDrawer);
    QVERIFY(!config.isUsb());
    QVERIFY(!config.hasTarget());
    QVERIFY(!config.readyToPrint());
    // Missing texts are written as explicit nulls, not left out of the object.
    QCOMPARE(config.toJson(), parse(R"({"enabled":false,"transport":"network","host":null,
      "port":9100,"printer_name":null,"paper_width_mm":58,"print_on_charge":true,
      "print_on_settle":false,"copies":1,"kick_drawer":false})"));
  }

  // A null counts as a missing key, so it gives the default and does not fail as a value of the
  // wrong type does.
  void nullsReadAsTheDefaults() {
    const PrinterConfig config = PrinterConfig::fromJson(
        parse(R"({"enabled":null,"port":null,"print_on_charge":null,"host":null})"));
    QVERIFY(!config.enabled);
    QCOMPARE(config.port, 9100);
    QVERIFY(config.printOnCharge);
    QVERIFY(!config.host);
  }

  void goesBackAsItCame() {
    const PrinterConfig config = PrinterConfig::fromJson(parse(fullConfig));
    QVERIFY(config.isUsb());
    QCOMPARE(config.printerName, std::optional<QString>("TM-T20"));
    QCOMPARE(config.toJson(), parse(fullConfig));
  }

  void aValueOfAnotherTypeFailsTheRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("port as text") << QByteArray(R"({"port":"9100"})");
    // JSON has one number type, so 9100.5 arrives as a number and must be refused for not being
    // whole, not cut to 9100.
    QTest::newRow("port as a fraction") << QByteArray(R"({"port":9100.5})");
    QTest::newRow("flag as a number") << QByteArray(R"({"enabled":1})");
    QTest::newRow("transport as a number") << QByteArray(R"({"transport":2})");
    QTest::newRow("host as a list") << QByteArray(R"({"host":["10.0.0.9"]})");
    QTest::newRow("copies as a flag") << QByteArray(R"({"copies":true})");
  }
  void aValueOfAnotherTypeFailsTheRecord() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatError, PrinterConfig::fromJson(parse(json)));
  }

  void whereItPrints_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<bool>("readyToPrint");
    // The transport decides which field is the target: a usb printer needs a name, and its host is
    // ignored.
    QTest::newRow("usb with a host but no name")
        << QByteArray(R"({"enabled":true,"transport":"usb","host":"10.0.0.9"})") << false << false;
    QTest::newRow("usb with a name")
        << QByteArray(R"({"enabled":true,"transport":"usb","printer_name":"TM"})") << true << true;
    QTest::newRow("network with an empty host")
        << QByteArray(R"({"enabled":true,"host":""})") << false << false;
    QTest::newRow("network enabled with a host")
        << QByteArray(R"({"enabled":true,"host":"10.0.0.9"})") << true << true;
    // Having a target does not depend on the enabled flag; being ready to print needs both.
    QTest::newRow("network disabled with a host")
        << QByteArray(R"({"host":"10.0.0.9"})") << true << false;
    // Only an empty host counts as missing; the text is not trimmed.
    QTest::newRow("blanks count as a host")
        << QByteArray(R"({"enabled":true,"host":"  "})") << true << true;
    QTest::newRow("an unknown transport is a network printer")
        << QByteArray(R"({"enabled":true,"transport":"bluetooth","host":"10.0.0.9"})") << true
        << true;
  }
  void whereItPrints() {
    QFETCH(QByteArray, json);
    QFETCH(bool, hasTarget);
    QFETCH(bool, readyToPrint);
    const PrinterConfig config = PrinterConfig::fromJson(parse(json));
    QCOMPARE(config.hasTarget(), hasTarget);
    QCOMPARE(config.readyToPrint(), readyToPrint);
  }

  void repositoryReadsAndWritesTheClubsSettings() {
    // The slash in club id "c/1" must travel as %2F, or it would split the path into another
    // segment.
    fake_->on("GET", "/clubs/c%2F1/printer-config").reply(200, parse(fullConfig));
    // The reply differs from what is sent, so the check on stored proves that updateConfig()
    // returns the service's answer and not its own argument.
    fake_->on("PUT", "/clubs/c%2F1/printer-config").reply(200, parse(R"({"enabled":false})"));
    const auto repository = container_->read(printerRepositoryProvider);

    const PrinterConfig read = runTask(repository->getConfig("c/1"));
    QCOMPARE(read.toJson(), parse(fullConfig));
    QCOMPARE(fake_->lastRequest().header("Authorization"), QStringLiteral("Bearer t1"));

    const PrinterConfig stored = runTask(repository->updateConfig("c/1", read));
    QVERIFY(!stored.enabled);
    QCOMPARE(fake_->lastRequest().method, QStringLiteral("PUT"));
    QCOMPARE(fake_->lastRequest().jsonObject(), parse(fullConfig));
  }

  void repositoryHandsFailuresOn() {
    fake_->on("GET", "/clubs/c1/printer-config").reply(500, R"({"detail":"caído"})");
    // A success status with a list in place of an object is still a failure, raised while the body
    // is read.
    fake_->on("PUT", "/clubs/c1/printer-config").reply(200, QJsonArray{});
    const auto repository = container_->read(printerRepositoryProvider);
    const RequestFailure failure = failureOf<RequestFailure>(repository->getConfig("c1"));
    QCOMPARE(failure.statusCode(), std::optional<int>(500));
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository->updateConfig("c1", PrinterConfig())));
  }

  void providerGivesTheSelectedClubsSettings() {
    // Without a selected club the provider answers empty by itself and sends no request.
    QVERIFY(!runTask(container_->future(printerConfigProvider)));
    QVERIFY(fake_->requests().isEmpty());

    fake_->on("GET", "/clubs/c1/printer-config").reply(200, parse(fullConfig));
    const std::optional<PrinterConfig> config = configOf("c1");
    QVERIFY(config);
    QCOMPARE(config->toJson(), parse(fullConfig));
  }

  void providerGivesNothingWhenTheSettingsCannotBeRead_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("service error") << 500 << QByteArray(R"({"detail":"caído"})");
    QTest::newRow("not found") << 404 << QByteArray("{}");
    // Here the request succeeds and the record fails to parse; the caller sees the same empty
    // result as for an HTTP error.
    QTest::newRow("a malformed record") << 200 << QByteArray(R"({"port":"9100"})");
  }
  void providerGivesNothingWhenTheSettingsCannotBeRead() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    fake_->on("GET", "/clubs/c1/printer-config").reply(status, body, "application/json");
    QVERIFY(!configOf("c1"));
    // One request only: the empty result comes from a real attempt, and a failure is not tried
    // again at once.
    QCOMPARE(fake_->requests().size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestPrinterConfig)
#include "test_printer_config.moc"
