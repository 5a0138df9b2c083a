/*
 * Checks that listing USB printers and sending to them run off the calling thread and give up
 * after their time limit. A HeldSpooler registered in init() blocks calls until a test releases
 * them or lets them through.
 */
#include "core/platform/platform_registry.h"
#include "core/printing/usb_printer_io.h"
#include "held_spooler.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QThread>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

class TestUsbPrinterIo : public QObject {
  Q_OBJECT

  std::shared_ptr<HeldSpooler> spooler_;

private slots:
  void init() {
    spooler_ = std::make_shared<HeldSpooler>(QStringList({"Caja", "Barra"}));
    platform::registry().set<PrinterSpooler>(spooler_);
  }
  void cleanup() {
    // Held calls end before the next test, so that none outlives the run.
    spooler_->release();
    QTRY_COMPARE(spooler_->heldCount(), 0);
    platform::registry().reset<PrinterSpooler>();
    spooler_.reset();
  }

  void theListingLeavesTheWindowFreeWhileTheSpoolerHoldsIt() {
    // The one-hour limit leaves release() as the only thing that can end this listing.
    const PendingTask<QStringList> listing(listUsbPrinters(1h));
    QTRY_COMPARE(spooler_->heldCount(), 1);
    QVERIFY(spooler_->lastCallThread() != QThread::currentThread());
    bool turned = false;
    // A zero timer fires only if this thread's event loop keeps turning while the call is held.
    QTimer::singleShot(0, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QVERIFY(!listing.isDone());

    spooler_->release();
    QTRY_VERIFY(listing.isDone());
    QCOMPARE(listing.value(), QStringList({"Caja", "Barra"}));
  }

  void aListingHeldPastItsLimitGivesNoPrinters() {
    const PendingTask<QStringList> listing(listUsbPrinters(200ms));
    QTRY_VERIFY(listing.isDone());
    QCOMPARE(listing.value(), QStringList());
    // The limit ends the wait, not the call, which is still held; cleanup() has to release it.
    QCOMPARE(spooler_->heldCount(), 1);
  }

  void aSendHeldPastItsLimitFailsWithTheTimeOutText() {
    const auto failure =
        failureOf<PrinterSpoolerError>(sendRawToUsbPrinter("Caja", "ticket", 200ms));
    QCOMPARE(failure.message(), u"La impresora no tomó el ticket a tiempo"_qs);
    QCOMPARE(spooler_->heldCount(), 1);

    spooler_->letThrough();
    runTask(sendRawToUsbPrinter("Caja", "siguiente", 1h));
    // The ticket that timed out is not among those taken, and it does not block the next one.
    QCOMPARE(spooler_->taken(), QList<QByteArray>({"siguiente"}));
  }

  void aSendTheSpoolerTakesRunsOffTheWindowsThread() {
    spooler_->letThrough();
    runTask(sendRawToUsbPrinter("Caja", "ticket", 1h));
    QCOMPARE(spooler_->taken(), QList<QByteArray>({"ticket"}));
    QVERIFY(spooler_->lastCallThread() != QThread::currentThread());
  }
};

QTEST_GUILESS_MAIN(TestUsbPrinterIo)
#include "test_usb_printer_io.moc"
