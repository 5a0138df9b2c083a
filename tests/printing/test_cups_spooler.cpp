/*
 * Sends tickets through a real CUPS scheduler to a printer played by a local socket and compares
 * the bytes at both ends. initTestCase() sets up the scheduler, the socket and the queue between
 * them, which the tests then share. The first tests call the spooler functions directly and the
 * last goes through PrinterService. Since received jobs pile up over the run, each test counts
 * from the number it found.
 */
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/printing/ticket_templates.h"
#include "core/printing/usb_printer_io.h"
#include "plugins/cups_printer_spooler.h"
#include "printing_fixture.h"
#include "private_cupsd.h"
#include "providers/club_providers.h"
#include "providers/printer_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <cups/cups.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Tickets carry the time, so the service's clock is pinned to this moment to make its bytes match
// the expected ones.
const QDateTime pinnedNow(QDate(2025, 3, 14), QTime(21, 5), Qt::LocalTime);

// Builds the expected bytes with the same template the application uses, so these tests judge the
// transport and not the layout.
QByteArray kitchenTicket(const QString &tab) {
  return buildComandaTicket({}, tab, pinnedNow, u"Café con leche"_qs, 1, "sin azúcar");
}

} // namespace

class TestCupsSpooler : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateCupsd> cupsd_;
  std::unique_ptr<TestPrinter> printer_;
  std::unique_ptr<PinnedClock> clock_;

private slots:
  void initTestCase() {
    cupsd_ = std::make_unique<PrivateCupsd>();
    QString why;
    if (!cupsd_->start(why)) {
      // Skipping here skips every test of the class, so a machine without cupsd or root reports
      // the reason, not a failure.
      QSKIP(qPrintable(why));
    }
    // Also ends when the process has died, so that is reported at once and not after 20 seconds;
    // the next check tells the two apart.
    QTRY_VERIFY2_WITH_TIMEOUT(cupsd_->acceptsConnections() || !cupsd_->isRunning(),
                              qPrintable(cupsd_->output()), 20000);
    QVERIFY2(cupsd_->isRunning(), qPrintable(cupsd_->output() + cupsd_->errorLog()));
    // Every connection of this process, on any thread, goes to the private scheduler.
    qputenv("CUPS_SERVER", cupsd_->server().toUtf8());

    printer_ = std::make_unique<TestPrinter>();
    // The socket has to listen first, as the queue's address needs its port.
    QVERIFY(printer_->listenOn());
    QVERIFY2(cupsd_->addRawQueue(
                 "ticketera", QStringLiteral("socket://127.0.0.1:%1").arg(printer_->serverPort())),
             qPrintable(QString::fromUtf8(cupsLastErrorString()) + cupsd_->errorLog()));
    platform::registry().set<PrinterSpooler>(std::make_shared<CupsPrinterSpooler>());
    clock_ = std::make_unique<PinnedClock>(pinnedNow);
  }
  void cleanupTestCase() {
    platform::registry().reset<PrinterSpooler>();
    printerConfigGate.reset();
    // The scheduler goes before the printer, so it never has a queue whose device has vanished.
    cupsd_.reset();
    printer_.reset();
    clock_.reset();
  }

  void listingShowsTheQueue() {
    const QStringList names = runTask(listUsbPrinters());
    QCOMPARE(names, QStringList({"ticketera"}));
  }

  void theTicketsBytesReachThePrinterThroughTheSpooler() {
    const int before = int(printer_->jobs().size());
    runTask(sendRawToUsbPrinter("ticketera", kitchenTicket("Mesa 4")));
    // Handing over the job returns before the bytes arrive, as CUPS delivers them from its own
    // process; hence the wait of up to a minute.
    QTRY_VERIFY2_WITH_TIMEOUT(printer_->jobs().size() == before + 1, qPrintable(cupsd_->errorLog()),
                              60000);
    QCOMPARE(printer_->jobs().last().toHex(' '), kitchenTicket("Mesa 4").toHex(' '));
  }

  void anUnknownPrinterFailsToOpenWithCupssOwnWords() {
    const auto failure =
        failureOf<PrinterSpoolerError>(sendRawToUsbPrinter("no-existe", kitchenTicket("Mesa 4")));
    // Only the wording around CUPS's message is checked, because its own text depends on the
    // version and language.
    QVERIFY2(failure.message().startsWith("No se pudo abrir la impresora \"no-existe\" (CUPS: "),
             qPrintable(failure.message()));
    QVERIFY2(failure.message().endsWith(")."), qPrintable(failure.message()));
  }

  void theQueueSendsItsJobsThroughTheSpooler() {
    QTemporaryDir dir;
    // A preferences file in a temporary folder keeps the queue's stored state away from the user's
    // settings.
    const auto preferences =
        std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
    const auto container = makePrintingContainer(spoolerPrinter("ticketera"));
    // Loads the club first, so the service finds it at hand when it prints.
    runTask(container->future(clubDetailProvider));
    const auto service = std::make_shared<PrinterService>(*container, preferences);
    const int before = int(printer_->jobs().size());

    runTask(service->printComanda("Mesa 7", u"Café con leche"_qs, 1, "sin azúcar"));

    QTRY_VERIFY2_WITH_TIMEOUT(printer_->jobs().size() == before + 1, qPrintable(cupsd_->errorLog()),
                              60000);
    QCOMPARE(printer_->jobs().last().toHex(' '), kitchenTicket("Mesa 7").toHex(' '));
    // The job may reach the printer before the service has struck it off, so the count is waited
    // for.
    QTRY_COMPARE(service->pendingCount(), 0);
    QCOMPARE(service->lastError(), QString());
    service->dispose();
  }
};

QTEST_GUILESS_MAIN(TestCupsSpooler)
#include "test_cups_spooler.moc"
