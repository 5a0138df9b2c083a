/*
 * Runs PrinterService against loopback printers and replaced spoolers to pin down its queue of
 * tickets, kept per club in a preferences file. Printing a ticket appends jobs there and sets off
 * a flush; jobs that were sent leave the queue, while a failed send keeps them, sets lastError and
 * arms a retry. Tests look at both ends, the stored JSON and the bytes that reached the printer.
 * Sending goes on after printComanda() has returned, so its results are awaited with the QTRY
 * macros. The spooler registry and printerConfigGate outlive a test and are reset in cleanup().
 */
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/printing/print_queue_store.h"
#include "core/printing/ticket_templates.h"
#include "core/printing/usb_printer_io.h"
#include "held_spooler.h"
#include "plugins/cups_printer_spooler.h"
#include "printing_fixture.h"
#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/printer_service.h"
#include "providers/selected_club_provider.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// The key ends in the club's id. stored() and store() use it alone, so they look at the queue of
// c1 even while another club is selected.
const QString queueKey = QStringLiteral("printer_queue_v1_c1");
// The milliseconds are not zero, so that a timestamp stored without them would be noticed.
const QDateTime pinnedNow(QDate(2025, 3, 14), QTime(21, 5, 42, 123), Qt::LocalTime);

QString unreachable(quint16 port) {
  return QStringLiteral("No se llega a la impresora (127.0.0.1:%1). ¿Está prendida y en la "
                        "misma red?")
      .arg(port);
}

const QString usbFailure =
    u"No se pudo imprimir en \"Caja\". ¿Está prendida y conectada por USB a esta PC?"_qs;

// The expected bytes of a kitchen ticket. The empty settings, the item "Milanesa" and the missing
// last argument repeat what the tests pass to printComanda(); change them together.
QByteArray kitchenTicket(const QString &tab, int quantity = 1) {
  return buildComandaTicket({}, tab, pinnedNow, "Milanesa", quantity, std::nullopt);
}

// The lines add up to the total: 700000 + 150000 = 850000.
TicketTab tab() {
  return {.displayName = u"Juan Pérez"_qs,
          .totalCents = 850000,
          .items = {{.name = "Cerveza", .qty = 2, .lineTotalCents = 700000},
                    {.name = "Agua", .qty = 1, .lineTotalCents = 150000}}};
}

} // namespace

class TestPrinterService : public QObject {
  Q_OBJECT

  std::unique_ptr<PinnedClock> clock_;
  // One directory for the whole test, so a second start() opens the same preferences file and
  // finds the jobs the first service left.
  std::unique_ptr<QTemporaryDir> dir_;
  std::shared_ptr<QSettings> preferences_;
  std::unique_ptr<ProviderContainer> container_;
  std::shared_ptr<PrinterService> service_;

  // A service as the panel has it after a start, on this test's preferences file.
  void start(std::optional<PrinterConfig> config,
             PrinterService::Options options = {.retryDelay = 1h}) {
    // Lets a test call start() twice: the old service is shut down before a new one opens the same
    // file.
    stop();
    preferences_ =
        std::make_shared<QSettings>(dir_->filePath("preferences.ini"), QSettings::IniFormat);
    container_ = makePrintingContainer(std::move(config));
    // Awaited before the service exists, so the club's name is already loaded when a ticket is
    // built with it.
    runTask(container_->future(clubDetailProvider));
    service_ = std::make_shared<PrinterService>(*container_, preferences_, std::move(options));
  }
  void stop() {
    if (service_) {
      // Disposed explicitly, because a background flush may hold another reference to the service,
      // and dropping this one would then not end it.
      service_->dispose();
    }
    service_.reset();
    // The service was built on the container and the preferences, so both go after it, in the
    // reverse of start()'s order.
    container_.reset();
    preferences_.reset();
  }
  void setConfig(std::optional<PrinterConfig> config) {
    container_->notifier(testPrinterConfigProvider).set(std::move(config));
  }

  // Goes through the same QSettings object as the service, so what either side writes is seen by
  // the other at once, without a sync to disk.
  QJsonArray stored() const { return PrintQueueStore(preferences_).read(queueKey); }
  void store(const QJsonArray &jobs) { PrintQueueStore(preferences_).write(queueKey, jobs); }
  // A service sending to `printer` with a large job queued, which a holding printer keeps in
  // flight until released. Only the release ends the hold: on a busy machine the default write
  // limit could end the send first, and the large job would be sent again.
  QByteArray startWithLargeJobFor(TestPrinter &printer) {
    start(networkPrinter(printer.serverPort()),
          {.retryDelay = 1h, .tcpLimits = {.connect = 5s, .write = 1h}});
    QByteArray large(8 * 1024 * 1024, 'x');
    // Written behind the service's back: pendingCount() does not know of this job until
    // refreshPending() or some work on the queue reads the store.
    store({makePrintJob("grande", large, pinnedNow)});
    return large;
  }
  // A flush that the test lets run while it goes on.
  PendingTask<bool> flushInBackground() {
    // The service is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, but captures live in the lambda object, which is gone once this statement ends,
    // while the flush is still running.
    return PendingTask<bool>([](std::shared_ptr<PrinterService> service) -> QCoro::Task<bool> {
      co_await service->flush();
      co_return true;
    }(service_));
  }
  QList<QByteArray> storedTickets() const {
    QList<QByteArray> tickets;
    for (const QJsonValue &job : stored()) {
      // An unreadable job gives a placeholder rather than being skipped, so it breaks a comparison
      // instead of hiding.
      tickets << printJobBytes(job).value_or("not a ticket");
    }
    return tickets;
  }

private slots:
  void init() {
    // Pinned before a test builds its service, so timestamps and ticket bytes can be compared
    // exactly.
    clock_ = std::make_unique<PinnedClock>(pinnedNow);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }
  void cleanup() {
    // The service stops before the spooler and the gate it may still be using are taken away.
    stop();
    platform::registry().reset<PrinterSpooler>();
    printerConfigGate.reset();
    dir_.reset();
    clock_.reset();
  }

  void kitchenTicketsQueueOneJobPerCopy_data() {
    QTest::addColumn<int>("copies");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
  }
  void kitchenTicketsQueueOneJobPerCopy() {
    QFETCH(int, copies);
    // The port refuses, so the jobs stay in the queue where they can be examined.
    PrinterConfig config = networkPrinter(refusingLoopbackPort());
    config.copies = copies;
    start(config);
    QSignalSpy counts(service_.get(), &PrinterService::pendingCountChanged);

    runTask(service_->printComanda("Mesa 4", "Milanesa", 2, std::nullopt));

    QCOMPARE(service_->pendingCount(), copies);
    const QJsonArray jobs = stored();
    QCOMPARE(jobs.size(), copies);
    // The copies are identical jobs; nothing in them tells the first from the third. The ticket
    // travels as Base64 because JSON cannot hold raw bytes.
    const QJsonObject job{{"ts", "2025-03-14T21:05:42.123"},
                          {"label", u"Comanda — Mesa 4"_qs},
                          {"b64", QString::fromLatin1(kitchenTicket("Mesa 4", 2).toBase64())}};
    for (const QJsonValue &each : jobs) {
      QCOMPARE(each.toObject(), job);
    }
    if (copies > 0) {
      // The preference is one string of compact JSON, not a native settings list. The exact text
      // is compared because a later start has to read it back.
      QCOMPARE(preferences_->value(queueKey).toString().toUtf8(),
               QJsonDocument(jobs).toJson(QJsonDocument::Compact));
      // The signal carries the new total, not the number added.
      QCOMPARE(counts.last().first().toInt(), copies);
    } else {
      // With zero copies the key is not even created; an empty queue is an absent key.
      QVERIFY(!preferences_->contains(queueKey));
    }
  }

  void paymentTicketsQueueOnceWithTheClubsName() {
    PrinterConfig config = networkPrinter(refusingLoopbackPort());
    config.printOnSettle = true;
    // Copies apply to kitchen tickets only: with 3 set here, one payment job is expected.
    config.copies = 3;
    config.kickDrawer = true;
    start(config);

    runTask(service_->printCobro("transfer", 500000, 350000, tab()));

    const QJsonArray jobs = stored();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(printJobLabel(jobs.first()), u"Cobro — Juan Pérez"_qs);
    const QByteArray expected =
        buildCobroTicket({.kickDrawer = true}, {.paidAt = pinnedNow,
                                                .clubName = "Club Demo",
                                                .method = "transfer",
                                                .amountCents = 500000,
                                                .balanceLeftCents = 350000,
                                                .tab = tab(),
                                                .webAddress = ticketWebAddress()});
    QCOMPARE(printJobBytes(jobs.first()), std::optional(expected));
  }

  void nothingIsQueuedUnlessTheSettingsAskForTheTicket_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("payment");
    QTest::newRow("kitchen tickets off")
        << QByteArray(R"({"enabled":true,"host":"127.0.0.1","print_on_charge":false})") << false;
    // print_on_settle is left out and defaults to off, so the charge flag being on must not let a
    // payment ticket through.
    QTest::newRow("payment tickets off")
        << QByteArray(R"({"enabled":true,"host":"127.0.0.1","print_on_charge":true})") << true;
    QTest::newRow("printing disabled")
        << QByteArray(R"({"host":"127.0.0.1","print_on_settle":true})") << true;
    QTest::newRow("no host") << QByteArray(R"({"enabled":true,"host":""})") << false;
    QTest::newRow("usb without a printer name")
        << QByteArray(R"({"enabled":true,"transport":"usb","host":"127.0.0.1"})") << false;
    QTest::newRow("no settings") << QByteArray() << false;
  }
  void nothingIsQueuedUnlessTheSettingsAskForTheTicket() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, payment);
    // The row without bytes starts the service with no settings at all, which is not the same as
    // an empty object, since that would read as the defaults.
    start(settings.isEmpty()
              ? std::nullopt
              : std::optional(PrinterConfig::fromJson(QJsonDocument::fromJson(settings).object())));
    if (payment) {
      runTask(service_->printCobro("cash", 850000, 0, tab()));
    } else {
      runTask(service_->printComanda("Mesa 4", "Milanesa", 1, std::nullopt));
    }
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    // Leaving a ticket out because of the settings is not an error, so nothing is reported.
    QCOMPARE(service_->lastError(), QString());
  }

  void withoutAClubNothingIsQueued() {
    start(networkPrinter(refusingLoopbackPort()));
    runTask(container_->notifier(selectedClubIdProvider).clear());
    runTask(service_->printComanda("Mesa 4", "Milanesa", 1, std::nullopt));
    // No key of any kind may appear, which also rules out a queue filed under an empty club id.
    QVERIFY(preferences_->allKeys().isEmpty());
  }

  void theHundredAndFirstJobDropsTheOldestAndSaysSo() {
    const quint16 port = refusingLoopbackPort();
    start(networkPrinter(port));
    QJsonArray full;
    // Fills the queue to its limit with job 0 to job 99. The new ticket would be number 101, so
    // job 0 goes, job 1 becomes the first and the count stays at 100.
    for (int i = 0; i < 100; ++i) {
      full.append(makePrintJob(QStringLiteral("job %1").arg(i), "x", pinnedNow));
    }
    store(full);

    runTask(service_->printComanda("Mesa 4", "Milanesa", 1, std::nullopt));

    const QJsonArray jobs = stored();
    QCOMPARE(jobs.size(), 100);
    QCOMPARE(printJobLabel(jobs.first()), QStringLiteral("job 1"));
    QCOMPARE(printJobLabel(jobs.last()), u"Comanda — Mesa 4"_qs);
    QCOMPARE(service_->pendingCount(), 100);
    const QString dropped = QStringLiteral(
        "La cola de impresión estaba llena (100 tickets): se descartó el más antiguo (job 0).");
    // Checked with contains(), since the failed send may already have put its own text in front of
    // the notice.
    QVERIFY2(service_->lastError().contains(dropped), qPrintable(service_->lastError()));
    // The send that follows fails too; both are told.
    QTRY_COMPARE(service_->lastError(), unreachable(port) + u' ' + dropped);
    QCOMPARE(stored().size(), 100);
  }

  void anUnreachablePrinterKeepsTheJobsAndTheRetrySendsThemInOrder() {
    // A local object rather than refusingLoopbackPort(), because this test has to free the port
    // halfway through.
    RefusingLoopbackPort refusing;
    const quint16 port = refusing.port();
    // Short enough for the retry to happen within the test. Elsewhere the delay is an hour, so a
    // retry cannot be what sent a ticket.
    start(networkPrinter(port), {.retryDelay = 200ms});
    QSignalSpy errors(service_.get(), &PrinterService::lastErrorChanged);

    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    runTask(service_->printComanda("Mesa 2", "Milanesa", 1, std::nullopt));
    QTRY_COMPARE(service_->lastError(), unreachable(port));
    // The first signal already carries the failure; no empty text was announced before it.
    QCOMPARE(errors.first().first().toString(), unreachable(port));
    QVERIFY(service_->isRetryPending());
    QCOMPARE(service_->pendingCount(), 2);
    QCOMPARE(storedTickets(),
             QList<QByteArray>({kitchenTicket("Mesa 1"), kitchenTicket("Mesa 2")}));

    TestPrinter printer;
    // Must come before listenOn(), which could not bind the port while it is held.
    refusing.release();
    QVERIFY(printer.listenOn(port));
    QTRY_COMPARE(printer.jobs().size(), 2);
    QCOMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 1"), kitchenTicket("Mesa 2")}));
    // Awaited, because the printer can see the connection close before the service has taken the
    // job off the queue.
    QTRY_VERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
    QCOMPARE(errors.last().first().toString(), QString());
    QVERIFY(!service_->isRetryPending());
  }

  void aPrinterThatStopsReadingTimesOutAndIsRetried() {
    TestPrinter printer(TestPrinter::Mode::holds);
    QVERIFY(printer.listenOn());
    // The connection is accepted, so only the 300 ms write limit can end this send. The job is
    // large enough to fill the buffers; a small one would be written whole and never wait.
    start(networkPrinter(printer.serverPort()),
          {.retryDelay = 1h, .tcpLimits = {.connect = 5s, .write = 300ms}});
    store({makePrintJob("grande", QByteArray(8 * 1024 * 1024, 'x'), pinnedNow)});

    const PendingTask<bool> flush = flushInBackground();
    QTRY_VERIFY(flush.isDone());
    // flush() does not throw when a send fails; the failure shows only in lastError() and the
    // pending retry.
    QVERIFY(!flush.hasFailed());
    QCOMPARE(service_->lastError(), unreachable(printer.serverPort()));
    QVERIFY(service_->isRetryPending());
    QCOMPARE(stored().size(), 1);
  }

  // A printer that takes the connection and resets it, before reading anything or part way
  // through: the ticket stays queued to be sent again, the log says why, and so does the
  // printer's last error. A ticket written whole before the reset is no exception.
  void aPrinterThatResetsMidJobKeepsTheTicket_data() {
    QTest::addColumn<qsizetype>("jobSize");
    QTest::addColumn<qsizetype>("readBeforeReset");
    // Zero makes the printer reset before it reads, while 100 of 600 bytes makes it reset with the
    // rest unread.
    QTest::newRow("a ticket, reset at once") << qsizetype(600) << qsizetype(0);
    QTest::newRow("a ticket, reset part way") << qsizetype(600) << qsizetype(100);
    QTest::newRow("a large job, reset part way") << qsizetype(8 * 1024 * 1024) << qsizetype(4096);
  }
  void aPrinterThatResetsMidJobKeepsTheTicket() {
    QFETCH(qsizetype, jobSize);
    QFETCH(qsizetype, readBeforeReset);
    TestPrinter printer;
    printer.resetAfter(readBeforeReset);
    QVERIFY(printer.listenOn());
    start(networkPrinter(printer.serverPort()),
          {.retryDelay = 1h, .tcpLimits = {.connect = 1s, .write = 1h}});
    store({makePrintJob("cortado", QByteArray(jobSize, 'x'), pinnedNow)});
    LogCapture log;

    const PendingTask<bool> flush = flushInBackground();
    QTRY_VERIFY(flush.isDone());
    QVERIFY(!flush.hasFailed());
    // A reset connection is never marked closed, so even the bytes read before it do not count as
    // a job.
    QVERIFY(printer.jobs().isEmpty());
    QCOMPARE(stored().size(), 1);
    QCOMPARE(service_->lastError(), unreachable(printer.serverPort()));
    QVERIFY(service_->isRetryPending());
    // One line means one attempt: the job is left for the retry, not sent again within the same
    // flush.
    QCOMPARE(log.startingWith(QStringLiteral("[Printer] send failed: ")).size(), 1);
  }

  void threeRequestsDuringAFlushGiveExactlyOneMoreRun() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    // Keeps the first flush waiting until it is completed below, so that the three further
    // requests surely arrive during a run.
    printerConfigGate = std::make_shared<OneShot<bool>>();
    start(networkPrinter(printer.serverPort()));
    store({makePrintJob("Mesa 1", kitchenTicket("Mesa 1"), pinnedNow)});
    QSignalSpy started(service_.get(), &PrinterService::flushStarted);
    QSignalSpy finished(service_.get(), &PrinterService::flushFinished);

    const PendingTask<bool> running = flushInBackground();
    // Checked without waiting: the coroutine runs up to its first suspension inside
    // flushInBackground(), and flushStarted has been emitted by then.
    QCOMPARE(started.count(), 1);
    for (int i = 0; i < 3; ++i) {
      // These calls finish although the first run is still blocked; they leave a note for it and
      // do not wait. If they did, runTask() would hang here.
      runTask(service_->flush());
    }
    QCOMPARE(started.count(), 1);
    QVERIFY(!running.isDone());

    printerConfigGate->complete(true);
    // The three requests fold into one: 1 running + 1 more = 2 runs, not 4.
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(started.count(), 2);
    // The second run finds the queue empty, so the ticket is printed once.
    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 1")}));
  }

  void aQueueClearedDuringASendStaysEmpty() {
    TestPrinter printer(TestPrinter::Mode::holds);
    QVERIFY(printer.listenOn());
    const QByteArray large = startWithLargeJobFor(printer);
    QCOMPARE(service_->refreshPending(), 1);

    const PendingTask<bool> flush = flushInBackground();
    // The printer has accepted but reads nothing, so from here on the large job is surely in
    // flight.
    QTRY_COMPARE(printer.connectionCount(), 1);
    service_->clearQueue();
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);

    printer.release();
    QTRY_VERIFY(flush.isDone());
    QVERIFY(!flush.hasFailed());
    QTRY_COMPARE(printer.jobs().size(), 1);
    // Clearing does not cut the send short; the ticket under way still arrives whole.
    QVERIFY(printer.jobs().first() == large);
    // The finished send must not write back the queue as it was when the send began.
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
  }

  void aTicketQueuedDuringASendFollowsIt() {
    TestPrinter printer(TestPrinter::Mode::holds);
    QVERIFY(printer.listenOn());
    const QByteArray large = startWithLargeJobFor(printer);

    const PendingTask<bool> flush = flushInBackground();
    QTRY_COMPARE(printer.connectionCount(), 1);
    runTask(service_->printComanda("Mesa 2", "Milanesa", 1, std::nullopt));
    // The job being sent counts as pending until it is done, so the total is 1 + 1 = 2.
    QCOMPARE(service_->pendingCount(), 2);

    printer.release();
    // The new ticket goes out without a timer: the retry delay is an hour, so the flush it asked
    // for must follow the one under way.
    QTRY_COMPARE(printer.jobs().size(), 2);
    QVERIFY(printer.jobs().first() == large);
    QCOMPARE(printer.jobs().last(), kitchenTicket("Mesa 2"));
    QTRY_VERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
  }

  // The send under way finishes on a queue that now starts with another ticket: that one is not
  // the job just sent, so it stays and goes out next.
  void aTicketQueuedAfterAClearDuringASendIsPrinted() {
    TestPrinter printer(TestPrinter::Mode::holds);
    QVERIFY(printer.listenOn());
    const QByteArray large = startWithLargeJobFor(printer);

    const PendingTask<bool> flush = flushInBackground();
    QTRY_COMPARE(printer.connectionCount(), 1);
    service_->clearQueue();
    runTask(service_->printComanda("Mesa 2", "Milanesa", 1, std::nullopt));
    // After the clear the new ticket is alone at the head of the queue, where the large job used
    // to be. Removing the first entry by position after the send would lose it.
    QCOMPARE(storedTickets(), QList<QByteArray>({kitchenTicket("Mesa 2")}));
    QCOMPARE(service_->pendingCount(), 1);

    printer.release();
    QTRY_COMPARE(printer.jobs().size(), 2);
    QVERIFY(printer.jobs().first() == large);
    QCOMPARE(printer.jobs().last(), kitchenTicket("Mesa 2"));
    QTRY_VERIFY(flush.isDone());
    QVERIFY(!flush.hasFailed());
    QTRY_VERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
  }

  void aStoredJobThatCannotBeReadIsSetAside_data() {
    QTest::addColumn<QByteArray>("job");
    QTest::addColumn<QString>("named");
    QTest::newRow("no b64") << QByteArray(R"({"ts":"2025-03-14T21:00:00.000","label":"roto"})")
                            << "roto";
    QTest::newRow("b64 not a text") << QByteArray(R"({"label":"roto","b64":42})") << "roto";
    QTest::newRow("not Base64") << QByteArray(R"({"label":"roto","b64":"no es base64!"})")
                                << "roto";
    // Six characters, while padded Base64 comes in groups of four; the decoder must insist on the
    // padding.
    QTest::newRow("padding missing") << QByteArray(R"({"label":"roto","b64":"QUJDRA"})") << "roto";
    // With two padding signs the last letter has four unused bits, which must be zero. B stands
    // for 000001, so one of them is set, and a lenient decoder would drop it silently.
    QTest::newRow("stray bits") << QByteArray(R"({"label":"roto","b64":"QUJDRB=="})") << "roto";
    // The signs - and _ belong to the URL variant, where they replace + and /.
    QTest::newRow("URL alphabet") << QByteArray(R"({"label":"roto","b64":"-_-_"})") << "roto";
    // The raw string leaves \n to the JSON parser, so the text that reaches the decoder holds a
    // real line break.
    QTest::newRow("a line break inside")
        << QByteArray(R"({"label":"roto","b64":"QUJD\nRA=="})") << "roto";
    // A bare text has no label to quote, so the message uses its wording for a nameless ticket.
    QTest::newRow("not an object") << QByteArray(R"("texto suelto")") << "sin nombre";
  }
  void aStoredJobThatCannotBeReadIsSetAside() {
    QFETCH(QByteArray, job);
    QFETCH(QString, named);
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    start(networkPrinter(printer.serverPort()));
    // A JSON document must be an array or an object at the top, so the row is wrapped in brackets
    // to let the bare text parse too.
    const QJsonValue broken = QJsonDocument::fromJson("[" + job + "]").array().first();
    // The broken job stands in front, so the good one prints only if the broken one is removed and
    // does not block the queue.
    store({broken, makePrintJob("Mesa 2", kitchenTicket("Mesa 2"), pinnedNow)});

    runTask(service_->flush());

    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 2")}));
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(
        service_->lastError(),
        QStringLiteral("Se descartó un ticket guardado que no se podía leer (%1).").arg(named));
    // A retry could not mend an unreadable job, so none is armed for it.
    QVERIFY(!service_->isRetryPending());
  }

  void clearingTheQueueClearsWhatWasSaid() {
    start(networkPrinter(refusingLoopbackPort()));
    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    // Waits for the send to fail, so that there is both an error and a retry for clearQueue() to
    // remove.
    QTRY_VERIFY(service_->isRetryPending());
    QVERIFY(!service_->lastError().isEmpty());

    service_->clearQueue();
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
    QVERIFY(!service_->isRetryPending());
  }

  void jobsSurviveARestartAndGoOutOnTheNextFlush() {
    start(networkPrinter(refusingLoopbackPort()));
    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    runTask(service_->printComanda("Mesa 2", "Milanesa", 1, std::nullopt));
    QTRY_VERIFY(service_->isRetryPending());

    TestPrinter printer;
    QVERIFY(printer.listenOn());
    start(networkPrinter(printer.serverPort()));
    // A new service does not count the stored jobs by itself; refreshPending() reads them.
    QCOMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->refreshPending(), 2);
    // Neither starting nor counting sends anything; that takes a flush.
    QCOMPARE(printer.connectionCount(), 0);

    runTask(service_->flush());
    QTRY_COMPARE(printer.jobs(),
                 QList<QByteArray>({kitchenTicket("Mesa 1"), kitchenTicket("Mesa 2")}));
    QVERIFY(!preferences_->contains(queueKey));
    QCOMPARE(service_->pendingCount(), 0);
  }

  void eachClubHasItsOwnQueue() {
    start(networkPrinter(refusingLoopbackPort()));
    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    QCOMPARE(service_->pendingCount(), 1);

    selectClub(*container_, "c2");
    QCOMPARE(service_->refreshPending(), 0);
    service_->clearQueue();
    // Clearing while c2 is selected leaves the job of c1 in place.
    QCOMPARE(stored().size(), 1);

    selectClub(*container_, "c1");
    QCOMPARE(service_->refreshPending(), 1);
  }

  void theTestTicketGoesStraightToThePrinter() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    // The club's own settings point to a port that refuses, so the test ticket can only arrive by
    // way of the settings handed to printTest().
    start(networkPrinter(refusingLoopbackPort()));
    store({makePrintJob("Mesa 1", kitchenTicket("Mesa 1"), pinnedNow)});
    QCOMPARE(service_->refreshPending(), 1);

    PrinterConfig tried = networkPrinter(printer.serverPort());
    tried.paperWidthMm = 80;
    runTask(service_->printTest(tried));
    // The width of 80 comes from the settings being tried, and the job waiting in the queue is not
    // sent along.
    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({buildTestTicket({.paperWidthMm = 80},
                                                                    "Club Demo", pinnedNow)}));
    QCOMPARE(stored().size(), 1);
    QCOMPARE(service_->pendingCount(), 1);
    QCOMPARE(service_->lastError(), QString());
    QVERIFY(!service_->isRetryPending());
  }

  void aFailedTestTicketReachesTheCallerOnly() {
    start(networkPrinter(refusingLoopbackPort()));
    // The error is thrown to whoever asked for the test. Nothing is queued and no retry is armed,
    // so the service's own state stays as it was.
    const auto failure =
        failureOf<PrinterSocketError>(service_->printTest(networkPrinter(refusingLoopbackPort())));
    QCOMPARE(failure.error(), QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(service_->lastError(), QString());
    QVERIFY(!service_->isRetryPending());
    QVERIFY(!preferences_->contains(queueKey));
  }

  void aFailingSpoolerGivesTheUsbTextAndTheTestTicketItsOwn() {
    // The system's spooler, asked at an address where nothing answers.
    qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(refusingLoopbackPort()).toUtf8());
    platform::registry().set<PrinterSpooler>(std::make_shared<CupsPrinterSpooler>());
    const PrinterConfig usb = spoolerPrinter("Caja");
    start(usb);

    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    // A queued ticket reports the general USB text, whatever the spooler's reason was; the test
    // ticket below hands on the spooler's own message.
    QTRY_COMPARE(service_->lastError(), usbFailure);
    QVERIFY(service_->isRetryPending());
    QCOMPARE(service_->pendingCount(), 1);

    const auto failure = failureOf<PrinterSpoolerError>(service_->printTest(usb));
    QVERIFY2(failure.message().startsWith("No se pudo abrir la impresora \"Caja\" (CUPS: "),
             qPrintable(failure.message()));
    // With no spooler to ask, the list comes back empty instead of failing.
    QCOMPARE(runTask(listUsbPrinters()), QStringList());
  }

  void aChangeOfTheSettingsSendsTheWaitingJobs() {
    start(networkPrinter(refusingLoopbackPort()));
    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    QTRY_VERIFY(service_->isRetryPending());

    TestPrinter printer;
    QVERIFY(printer.listenOn());
    // The retry is an hour away and no flush is called, so it is the change of settings that sends
    // the ticket.
    setConfig(networkPrinter(printer.serverPort()));
    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 1")}));
    QTRY_COMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
    QVERIFY(!service_->isRetryPending());
  }

  void aSpoolerThatNeverTakesTheTicketIsLeftAndTheNextTicketPrints() {
    const auto spooler = std::make_shared<HeldSpooler>();
    platform::registry().set<PrinterSpooler>(spooler);
    // The spooler holds on to what it is given, so only the 300 ms limit lets the service move on.
    start(spoolerPrinter("Caja"), {.retryDelay = 1h, .spoolerLimits = {.send = 300ms}});

    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    QTRY_COMPARE(service_->lastError(), usbFailure);
    QVERIFY(service_->isRetryPending());
    QCOMPARE(service_->pendingCount(), 1);
    // The service has given up waiting, yet the call is still held inside the spooler.
    QCOMPARE(spooler->heldCount(), 1);
    const auto failure =
        failureOf<PrinterSpoolerError>(service_->printTest(spoolerPrinter("Caja")));
    QCOMPARE(failure.message(), u"La impresora no tomó el ticket a tiempo"_qs);

    // From now on the spooler takes tickets, though the call held earlier stays where it is until
    // release().
    spooler->letThrough();
    runTask(service_->printComanda("Mesa 2", "Milanesa", 1, std::nullopt));
    // The new ticket's flush sends the older one first: the ticket that timed out had kept its
    // place in the queue.
    QTRY_COMPARE(spooler->taken(),
                 QList<QByteArray>({kitchenTicket("Mesa 1"), kitchenTicket("Mesa 2")}));
    QTRY_COMPARE(service_->pendingCount(), 0);
    QCOMPARE(service_->lastError(), QString());
    QVERIFY(!service_->isRetryPending());
    spooler->release();
    // Waits for the held calls to end, so none is left running into cleanup().
    QTRY_COMPARE(spooler->heldCount(), 0);
  }

  void aFullQueuesNoticeGoesOnceTheTicketsPrint() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    start(networkPrinter(printer.serverPort()));
    QSignalSpy setAside(service_.get(), &PrinterService::setAsideCountChanged);
    QJsonArray full;
    for (int i = 0; i < 100; ++i) {
      full.append(makePrintJob(QStringLiteral("job %1").arg(i), "x", pinnedNow));
    }
    store(full);

    runTask(service_->printComanda("Mesa 4", "Milanesa", 1, std::nullopt));
    // The dropped job counts as set aside even though it was readable.
    QCOMPARE(service_->setAsideCount(), 1);
    QCOMPARE(setAside.count(), 1);
    // 100 stored − 1 dropped + 1 new = 100 printed.
    QTRY_COMPARE(printer.jobs().size(), 100);
    QCOMPARE(printer.jobs().last(), kitchenTicket("Mesa 4"));
    QTRY_COMPARE(service_->pendingCount(), 0);
    // The notice goes once tickets print, but the count below keeps the loss on record.
    QCOMPARE(service_->lastError(), QString());
    QCOMPARE(service_->setAsideCount(), 1);
  }

  void aSetAsideNoticeGoesWithTheNextTicketPrintedAndItsCountStays() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    start(networkPrinter(printer.serverPort()));
    // Two bare texts, neither of them a job, ahead of one good ticket: both are set aside, which
    // makes the count 2.
    store({QJsonValue("roto"), QJsonValue("roto"),
           makePrintJob("Mesa 2", kitchenTicket("Mesa 2"), pinnedNow)});
    runTask(service_->flush());
    QTRY_COMPARE(printer.jobs(), QList<QByteArray>({kitchenTicket("Mesa 2")}));
    QCOMPARE(service_->setAsideCount(), 2);
    // Mesa 2 was printed in the same flush that set the others aside, and that must not wipe the
    // notice before it could be seen.
    QVERIFY(!service_->lastError().isEmpty());

    runTask(service_->printComanda("Mesa 3", "Milanesa", 1, std::nullopt));
    QTRY_COMPARE(printer.jobs(),
                 QList<QByteArray>({kitchenTicket("Mesa 2"), kitchenTicket("Mesa 3")}));
    QTRY_COMPARE(service_->lastError(), QString());
    QCOMPARE(service_->setAsideCount(), 2);

    service_->clearQueue();
    // Clearing the queue is what resets the count; printing does not.
    QCOMPARE(service_->setAsideCount(), 0);
  }

  void theContainerHoldsOneServiceForItsWholeLife() {
    // A container of its own, so the test can destroy it and watch what happens to the service.
    auto container = makePrintingContainer(std::nullopt);
    std::weak_ptr<PrinterService> held;
    {
      ProviderScope scope(*container);
      const auto service = container->read(printerServiceProvider);
      QCOMPARE(container->read(printerServiceProvider), service);
      selectClub(*container, "c2");
      QCOMPARE(container->read(printerServiceProvider), service);
      // Only a weak reference leaves the block, so from here the container alone keeps the service
      // alive.
      held = service;
    }
    QVERIFY(!held.expired());
    container.reset();
    QVERIFY(held.expired());
  }

  void aDisposedServiceQueuesNothing() {
    start(networkPrinter(refusingLoopbackPort()));
    // cleanup() disposes of the same service again through stop(), so dispose() has to bear a
    // second call.
    service_->dispose();
    // Both calls must still finish; a task that never completed would hang the caller here.
    runTask(service_->printComanda("Mesa 1", "Milanesa", 1, std::nullopt));
    runTask(service_->flush());
    QVERIFY(!preferences_->contains(queueKey));
    QVERIFY(!service_->isRetryPending());
  }
};

QTEST_GUILESS_MAIN(TestPrinterService)
#include "test_printer_service.moc"
