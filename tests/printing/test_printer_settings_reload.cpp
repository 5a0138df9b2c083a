/*
 * Runs PrinterService against a scripted HTTP service, a pinned clock and fake timers, to check
 * when it reads the printer settings again. A test scripts the replies, calls start() and prints;
 * then it moves the timers or prints again. The outcome shows in the number of settings requests,
 * the service's pending state and the jobs a loopback printer received.
 */
#include "core/platform/clock.h"
#include "core/printing/ticket_templates.h"
#include "core/ui/single_shot_timer.h"
#include "printing_fixture.h"
#include "providers/printer_service.h"
#include "support/fake_service.h"
#include "support/service_container.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString settingsPath = QStringLiteral("/clubs/c1/printer-config");
const QDateTime pinnedNow(QDate(2025, 3, 14), QTime(21, 5), Qt::LocalTime);

// Equals what the service prints only while the clock is pinned to the same pinnedNow and
// printKitchenTicket() uses the same item and quantity.
QByteArray kitchenTicket(const QString &tab) {
  return buildComandaTicket({}, tab, pinnedNow, "Milanesa", 1, std::nullopt);
}

} // namespace

// The printer settings as the real provider reads them from the service, which the test
// scripts: a failed read, a change made on another computer.
class TestPrinterSettingsReload : public QObject {
  Q_OBJECT

  std::unique_ptr<PinnedClock> clock_;
  std::unique_ptr<FakeTimers> timers_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;
  std::shared_ptr<PrinterService> service_;

  // Needs the fixture from init(). The tests advance 45 s at most, so the one-hour print retry
  // never comes due in them.
  void start() {
    container_ = containerOverService(fake_->baseUrl());
    selectClub(*container_, "c1");
    service_ = std::make_shared<PrinterService>(
        *container_,
        std::make_shared<QSettings>(dir_->filePath("preferences.ini"), QSettings::IniFormat),
        PrinterService::Options{
            .retryDelay = 1h, .settingsRetryDelay = 5s, .settingsRetryMost = 15s});
  }
  int settingsReads() const { return int(fake_->requestsTo("GET", settingsPath).size()); }
  void printKitchenTicket(const QString &tab) {
    runTask(service_->printComanda(tab, "Milanesa", 1, std::nullopt));
  }

private slots:
  void init() {
    clock_ = std::make_unique<PinnedClock>(pinnedNow);
    timers_ = std::make_unique<FakeTimers>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fake_ = std::make_unique<FakeService>();
  }
  // The service was built from a reference to the container, so it goes first. It is null if a
  // test stopped before start().
  void cleanup() {
    if (service_) {
      service_->dispose();
    }
    service_.reset();
    container_.reset();
    fake_.reset();
    dir_.reset();
    timers_.reset();
    clock_.reset();
  }

  void aFailedReadIsTriedAgainAndTheNextTicketPrints() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    fake_->on("GET", settingsPath).reply(500, QJsonObject{{"detail", "caído"}});
    fake_->on("GET", settingsPath).reply(200, networkPrinter(printer.serverPort()).toJson());
    start();

    printKitchenTicket("Mesa 1");
    QCOMPARE(settingsReads(), 1);
    // The ticket asked for during the failed read is not queued, so only Mesa 2 is expected below.
    QCOMPARE(service_->pendingCount(), 0);
    QVERIFY(service_->isSettingsReadPending());

    timers_->advance(5000);
    QTRY_COMPARE(settingsReads(), 2);
    QTRY_VERIFY(!service_->isSettingsReadPending());

    printKitchenTicket("Mesa 2");
    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 2")}));
    QTRY_COMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
  }

  void eachFailedReadWaitsLongerUpToTheMost() {
    fake_->on("GET", settingsPath).reply(500, QJsonObject{{"detail", "caído"}});
    start();
    printKitchenTicket("Mesa 1");
    QCOMPARE(settingsReads(), 1);

    // The wait grows from 5 s to 10 s and then stays at the 15 s cap. One millisecond short, the
    // timer must still be waiting.
    for (const int wait : {5000, 10000, 15000, 15000}) {
      timers_->advance(wait - 1);
      QCOMPARE(timers_->pendingCount(), 1);
      const int before = settingsReads();
      timers_->advance(1);
      QTRY_COMPARE(settingsReads(), before + 1);
      // The next wait starts only once the failed reply is in, so advancing earlier would miss it.
      QTRY_VERIFY(service_->isSettingsReadPending());
    }
  }

  void aChangeMadeOnAnotherComputerIsReadBeforeTheNextFlush() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    fake_->on("GET", settingsPath).reply(200, networkPrinter(refusingLoopbackPort()).toJson());
    start();
    printKitchenTicket("Mesa 1");
    // Mesa 1 is now queued. No timer moves after this, so the second print has to reread the
    // settings and send both, oldest first.
    QTRY_VERIFY(service_->isRetryPending());

    fake_->on("GET", settingsPath).reply(200, networkPrinter(printer.serverPort()).toJson());
    printKitchenTicket("Mesa 2");
    QTRY_COMPARE(printer.jobs(),
                 QList<QByteArray>({kitchenTicket("Mesa 1"), kitchenTicket("Mesa 2")}));
    QTRY_COMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
  }
};

QTEST_GUILESS_MAIN(TestPrinterSettingsReload)
#include "test_printer_settings_reload.moc"
