#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/printing/ticket_templates.h"
#include "core/printing/usb_printer_io.h"
#include "plugins/cups_printer_spooler.h"
#include "printing_fixture.h"
#include "providers/club_providers.h"
#include "providers/printer_service.h"
#include "support/child_lifetime.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <memory>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QDateTime pinnedNow(QDate(2025, 3, 14), QTime(21, 5), Qt::LocalTime);

QByteArray kitchenTicket(const QString &tab) {
  return buildComandaTicket({}, tab, pinnedNow, u"Café con leche"_qs, 1, "sin azúcar");
}

bool writeFile(const QString &path, const QString &content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content.toUtf8()) == content.toUtf8().size();
}

// A CUPS scheduler of the test's own: its configuration, spool, state and logs in a temporary
// folder and its port on loopback, so that nothing of the machine's printing is touched.
class PrivateCupsd {
public:
  // Starts it; on failure tells why.
  bool start(QString &why) {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty()) {
      why = "cupsd is not installed (Debian's cups package)";
      return false;
    }
    if (::geteuid() != 0) {
      why = "cupsd runs its backends as the user lp, which takes root";
      return false;
    }
    if (!dir_.isValid()) {
      why = "no temporary folder";
      return false;
    }
    // The backend reads the spooled document as the user lp.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    const QDir root(dir_.path());
    for (const char *sub : {"conf", "spool", "tmp", "cache", "state", "log"}) {
      root.mkpath(sub);
    }
    port_ = freeLoopbackPort();
    const QString conf = root.filePath("conf");
    const bool written =
        writeFile(conf + "/cupsd.conf",
                  QStringLiteral("Listen 127.0.0.1:%1\nLogLevel debug\nBrowsing No\n"
                                 "BrowseLocalProtocols none\nDefaultAuthType None\n"
                                 "WebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n"
                                 "</Location>\n<Policy default>\n  <Limit All>\n"
                                 "    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
                      .arg(port_)) &&
        writeFile(conf + "/cups-files.conf",
                  QStringLiteral("ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\n"
                                 "StateDir %5\nErrorLog %6/error_log\nAccessLog %6/access_log\n"
                                 "PageLog %6/page_log\nPrintcap %5/printcap\nSandboxing Relaxed\n")
                      .arg(conf, root.filePath("spool"), root.filePath("tmp"),
                           root.filePath("cache"), root.filePath("state"), root.filePath("log")));
    if (!written) {
      why = "the configuration could not be written";
      return false;
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    endWithThisTest(process_);
    process_.start(cupsd, {"-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"});
    if (!process_.waitForStarted()) {
      why = "cupsd did not start: " + process_.errorString();
      return false;
    }
    return true;
  }

  ~PrivateCupsd() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
      }
    }
  }

  bool isRunning() const { return process_.state() == QProcess::Running; }
  QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  QString output() { return QString::fromUtf8(process_.readAll()); }
  QString errorLog() const {
    QFile file(QDir(dir_.path()).filePath("log/error_log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : "";
  }

  bool acceptsConnections() const {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port_);
    return probe.waitForConnected(200);
  }

  // A raw queue, as an administrator adds one: no driver, the bytes go to the device as they are.
  bool addRawQueue(const QString &name, const QString &deviceUri) {
    http_t *http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1,
                                10000, nullptr);
    if (!http) {
      return false;
    }
    const QByteArray uri = ("ipp://localhost/printers/" + name).toUtf8();
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                 deviceUri.toUtf8().constData());
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippDelete(cupsDoRequest(http, request, "/admin/"));
    const bool added = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    httpClose(http);
    return added;
  }

private:
  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
};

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
      QSKIP(qPrintable(why));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(cupsd_->acceptsConnections() || !cupsd_->isRunning(),
                              qPrintable(cupsd_->output()), 20000);
    QVERIFY2(cupsd_->isRunning(), qPrintable(cupsd_->output() + cupsd_->errorLog()));
    // Every connection of this process, on any thread, goes to the private scheduler.
    qputenv("CUPS_SERVER", cupsd_->server().toUtf8());

    printer_ = std::make_unique<TestPrinter>();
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
    QTRY_VERIFY2_WITH_TIMEOUT(printer_->jobs().size() == before + 1, qPrintable(cupsd_->errorLog()),
                              60000);
    QCOMPARE(printer_->jobs().last().toHex(' '), kitchenTicket("Mesa 4").toHex(' '));
  }

  void anUnknownPrinterFailsToOpenWithCupssOwnWords() {
    const auto failure =
        failureOf<PrinterSpoolerError>(sendRawToUsbPrinter("no-existe", kitchenTicket("Mesa 4")));
    QVERIFY2(failure.message().startsWith("No se pudo abrir la impresora \"no-existe\" (CUPS: "),
             qPrintable(failure.message()));
    QVERIFY2(failure.message().endsWith(")."), qPrintable(failure.message()));
  }

  void theQueueSendsItsJobsThroughTheSpooler() {
    QTemporaryDir dir;
    const auto preferences =
        std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
    const auto container = makePrintingContainer(spoolerPrinter("ticketera"));
    runTask(container->future(clubDetailProvider));
    const auto service = std::make_shared<PrinterService>(*container, preferences);
    const int before = int(printer_->jobs().size());

    runTask(service->printComanda("Mesa 7", u"Café con leche"_qs, 1, "sin azúcar"));

    QTRY_VERIFY2_WITH_TIMEOUT(printer_->jobs().size() == before + 1, qPrintable(cupsd_->errorLog()),
                              60000);
    QCOMPARE(printer_->jobs().last().toHex(' '), kitchenTicket("Mesa 7").toHex(' '));
    QTRY_COMPARE(service->pendingCount(), 0);
    QCOMPARE(service->lastError(), QString());
    service->dispose();
  }
};

QTEST_GUILESS_MAIN(TestCupsSpooler)
#include "test_cups_spooler.moc"
