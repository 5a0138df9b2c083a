/*
 * Sends jobs with sendRawTcp to loopback listeners that read everything, reset, hold the
 * connection without reading, or never accept. Successful sends are run to their end and compared
 * with the bytes the printer collected; failed ones are caught as PrinterSocketError and told
 * apart by socket error. The connect and write limits are set per test so that the one under test
 * runs out first.
 */
#include "core/printing/raw_tcp_send.h"
#include "core/printing/ticket_templates.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "test_printer.h"

using namespace std::chrono_literals;

namespace {

// Built from fixed values, so separate calls give the same bytes and can be compared.
QByteArray kitchenTicket() {
  return buildComandaTicket({}, "Mesa 4", QDateTime(QDate(2025, 3, 14), QTime(21, 5)), "Milanesa",
                            2, "sin sal");
}

// More than the system's buffers on both ends of a loopback connection hold, so that a
// printer that does not read makes the write wait.
QByteArray largeJob() {
  return QByteArray(48 * 1024 * 1024, 'x');
}

} // namespace

class TestRawTcpSend : public QObject {
  Q_OBJECT

private slots:
  void theTicketArrivesAsItsBytesAndTheConnectionCloses() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    runTask(sendRawTcp("127.0.0.1", printer.serverPort(), kitchenTicket()));
    QTRY_COMPARE(printer.jobs().size(), 1);
    QCOMPARE(printer.jobs().first().toHex(' '), kitchenTicket().toHex(' '));
    QCOMPARE(printer.connectionCount(), 1);
  }

  void whatThePrinterSaysIsDroppedAndEverythingArrives() {
    TestPrinter printer;
    // The printer talks first, and the job is large with a real ticket at its end, so a lost tail
    // would show.
    printer.sendOnConnect(QByteArray(64 * 1024, '\x14'));
    QVERIFY(printer.listenOn());
    const QByteArray job = QByteArray(4 * 1024 * 1024, 'y') + kitchenTicket();
    runTask(sendRawTcp("127.0.0.1", printer.serverPort(), job));
    QTRY_COMPARE(printer.jobs().size(), 1);
    // Comparing sizes first makes a short job fail with two plain numbers.
    QCOMPARE(printer.jobs().first().size(), job.size());
    QVERIFY(printer.jobs().first() == job);
  }

  // A printer that takes the connection and resets it, at once or after part of the ticket,
  // threw the ticket away: the send fails, it does not pass for printed.
  void aPrinterThatResetsFailsTheSend_data() {
    QTest::addColumn<qsizetype>("readBeforeReset");
    QTest::addColumn<qsizetype>("jobSize");
    // With nothing read before the reset, the connection itself may seem to fail; only this row
    // may also end in a timeout.
    QTest::newRow("a ticket, reset at once") << qsizetype(0) << qsizetype(600);
    QTest::newRow("a ticket, reset part way") << qsizetype(100) << qsizetype(600);
    QTest::newRow("a large job, reset part way") << qsizetype(4096) << largeJob().size();
  }
  void aPrinterThatResetsFailsTheSend() {
    QFETCH(qsizetype, readBeforeReset);
    QFETCH(qsizetype, jobSize);
    TestPrinter printer;
    printer.resetAfter(readBeforeReset);
    QVERIFY(printer.listenOn());
    const auto failure = failureOf<PrinterSocketError>(
        sendRawTcp("127.0.0.1", printer.serverPort(), QByteArray(jobSize, 'x'), {.connect = 1s}));
    // A reset as the connection is made leaves Qt connecting again until the connect limit.
    QVERIFY2(failure.error() == QAbstractSocket::RemoteHostClosedError ||
                 (readBeforeReset == 0 && failure.error() == QAbstractSocket::SocketTimeoutError),
             qPrintable(failure.text()));
    // Part of a ticket must not count as a job, even in the rows where some bytes were read.
    QVERIFY(printer.jobs().isEmpty());
  }

  void aRefusedConnectionFailsWithTheSocketError() {
    const quint16 port = refusingLoopbackPort();
    const auto failure = failureOf<PrinterSocketError>(sendRawTcp("127.0.0.1", port, "x"));
    QCOMPARE(failure.error(), QAbstractSocket::ConnectionRefusedError);
  }

  void aPrinterThatNeverReadsTimesOut() {
    TestPrinter printer(TestPrinter::Mode::holds);
    QVERIFY(printer.listenOn());
    // Both limits report the same error. The single connection counted below shows that connecting
    // worked, so the 300 ms write limit ended the send.
    const auto failure = failureOf<PrinterSocketError>(
        sendRawTcp("127.0.0.1", printer.serverPort(), largeJob(), {.connect = 5s, .write = 300ms}));
    QCOMPARE(failure.error(), QAbstractSocket::SocketTimeoutError);
    QCOMPARE(printer.connectionCount(), 1);
  }

  void aPrinterThatNeverAcceptsTimesOut() {
    StalledListener listener;
    if (!listener.isReady()) {
      QSKIP("this system completes connections to a full listen queue");
    }
    // Here the write limit is far off, so the 200 ms connect limit is what ends the send.
    const auto failure = failureOf<PrinterSocketError>(
        sendRawTcp("127.0.0.1", listener.port(), "x", {.connect = 200ms, .write = 10s}));
    QCOMPARE(failure.error(), QAbstractSocket::SocketTimeoutError);
  }

  void aPortOutsideTheRangeFails_data() {
    QTest::addColumn<int>("port");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    // This is 74636, which cut to 16 bits would become 9100, a valid port. The range therefore has
    // to be checked before any narrowing; likewise -1 would become 65535.
    QTest::newRow("above 65535") << 65536 + 9100;
  }
  void aPortOutsideTheRangeFails() {
    QFETCH(int, port);
    QVERIFY_THROWS_EXCEPTION(PrinterSocketError, runTask(sendRawTcp("127.0.0.1", port, "x")));
  }
};

QTEST_GUILESS_MAIN(TestRawTcpSend)
#include "test_raw_tcp_send.moc"
