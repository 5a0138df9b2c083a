/*
 * Runs a cupsd process that a test can print through without touching the machine's own. start()
 * checks what it needs, lays out the folders, writes two configuration files and launches the
 * process. That only means the process exists: callers wait for acceptsConnections() before they
 * use addRawQueue(). The port picked in start() is shared by all later connections, and the
 * destructor ends the process before the folder is removed.
 */
#include "private_cupsd.h"

#include "support/child_lifetime.h"
#include "test_printer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>

#include <cups/cups.h>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QString &content) {
  QFile file(path);
  // Compares bytes, not characters, so that a short write counts as a failure: "é" is one
  // character but two bytes.
  return file.open(QIODevice::WriteOnly) && file.write(content.toUtf8()) == content.toUtf8().size();
}

} // namespace

bool PrivateCupsd::start(QString &why) {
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
  // Picked before the configuration is written, as its Listen line needs the number.
  port_ = portFreeToListen();
  const QString conf = root.filePath("conf");
  // The second file is written only if the first one was, so either failure ends in the same
  // message.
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
                    .arg(conf, root.filePath("spool"), root.filePath("tmp"), root.filePath("cache"),
                         root.filePath("state"), root.filePath("log")));
  if (!written) {
    why = "the configuration could not be written";
    return false;
  }
  // Merged, so that output() also returns what cupsd writes to its error stream.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  endWithThisTest(process_);
  // With -f cupsd stays in the foreground, so process_ is the scheduler itself and its state and
  // end can be followed.
  process_.start(cupsd, {"-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"});
  if (!process_.waitForStarted()) {
    why = "cupsd did not start: " + process_.errorString();
    return false;
  }
  return true;
}

PrivateCupsd::~PrivateCupsd() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    // Allows ten seconds for an orderly end, then kills the process and waits again so that none
    // is left behind.
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished();
    }
  }
}

bool PrivateCupsd::isRunning() const {
  return process_.state() == QProcess::Running;
}

QString PrivateCupsd::server() const {
  return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString PrivateCupsd::output() {
  return QString::fromUtf8(process_.readAll());
}

QString PrivateCupsd::errorLog() const {
  QFile file(QDir(dir_.path()).filePath("log/error_log"));
  // Only the last 4000 bytes, where the latest messages are; a log that cannot be opened gives an
  // empty text.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : "";
}

bool PrivateCupsd::acceptsConnections() const {
  QTcpSocket probe;
  probe.connectToHost(QHostAddress::LocalHost, port_);
  // Waits 200 ms at most, so a caller can ask again and again.
  return probe.waitForConnected(200);
}

bool PrivateCupsd::addRawQueue(const QString &name, const QString &deviceUri) {
  // Connects to the private port directly, without encryption and with a limit of 10000 ms, so it
  // does not depend on CUPS_SERVER.
  http_t *http =
      httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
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
  // cupsDoRequest() frees the request itself, so only the answer is deleted here; ippDelete()
  // accepts null.
  ippDelete(cupsDoRequest(http, request, "/admin/"));
  // The success codes of IPP run from 0 to this one, so anything above it is a failure.
  const bool added = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
  httpClose(http);
  return added;
}
