#include "plugins/cups_printer_spooler.h"

#include "plugins/cups_library.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Every ticket goes out under the same document name, whatever it holds.
constexpr const char *documentName = "Comanda";

struct HttpCloser {
  void operator()(http_t *http) const { cupsLibrary()->close(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct IppDeleter {
  void operator()(ipp_t *ipp) const { cupsLibrary()->deleteMessage(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct DestFreer {
  void operator()(cups_dest_t *dest) const { cupsLibrary()->freeDests(1, dest); }
};

// Listing fills a list on screen and gives up soon; a job may wait for a busy server longer,
// within the time its sender allows.
constexpr int listConnectMs = 2000;
constexpr int printConnectMs = 10000;

Connection connectToServer(const CupsLibrary &cups, int timeoutMs) {
  errno = 0;
  return Connection(cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                 1, timeoutMs, nullptr));
}

// What CUPS said of the call that just failed on this thread, else the system's error.
QString cupsDetail(const CupsLibrary &cups) {
  const QString text = QString::fromUtf8(cups.lastErrorString());
  return text.isEmpty() ? QString::fromUtf8(std::strerror(errno)) : text;
}

[[noreturn]] void fail(const QString &message, const QString &detail) {
  throw PrinterSpoolerError(message + QStringLiteral(" (CUPS: ") + detail + QStringLiteral(")."));
}

} // namespace

QStringList CupsPrinterSpooler::printerNames() {
  QStringList names;
  const CupsLibrary *const cups = cupsLibrary();
  if (!cups) {
    return names;
  }
  const Connection http = connectToServer(*cups, listConnectMs);
  if (!http) {
    return names;
  }
  ipp_t *request = cups->newRequest(IPP_OP_CUPS_GET_PRINTERS);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                  "printer-name");
  // cupsDoRequest takes the request and frees it.
  const IppMessage response(cups->doRequest(http.get(), request, "/"));
  if (!response || cups->statusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    return names;
  }
  for (ipp_attribute_t *attribute = cups->firstAttribute(response.get()); attribute;
       attribute = cups->nextAttribute(response.get())) {
    const char *name = cups->attributeName(attribute);
    if (name && std::strcmp(name, "printer-name") == 0 &&
        cups->valueTag(attribute) == IPP_TAG_NAME) {
      names << QString::fromUtf8(cups->attributeString(attribute, 0, nullptr));
    }
  }
  return names;
}

void CupsPrinterSpooler::printRaw(const QString &printerName, const QByteArray &bytes) {
  const QByteArray name = printerName.toUtf8();
  const QString openFailure =
      QStringLiteral("No se pudo abrir la impresora \"") + printerName + u'"';
  const CupsLibrary *const cups = cupsLibrary();
  if (!cups) {
    fail(openFailure, QStringLiteral("libcups no está instalada"));
  }
  const Connection http = connectToServer(*cups, printConnectMs);
  if (!http) {
    fail(openFailure, QString::fromUtf8(std::strerror(errno ? errno : ECONNREFUSED)));
  }
  const std::unique_ptr<cups_dest_t, DestFreer> dest(
      cups->namedDest(http.get(), name.constData(), nullptr));
  if (!dest) {
    fail(openFailure, cupsDetail(*cups));
  }

  const int jobId = cups->createJob(http.get(), name.constData(), documentName, 0, nullptr);
  if (jobId == 0) {
    fail(QStringLiteral("No se pudo iniciar la impresión"), cupsDetail(*cups));
  }
  // From here a failure takes the half-made job back, so the spooler keeps nothing of it.
  const auto cancelJob = [&] { cups->cancelJob(http.get(), name.constData(), jobId, 0); };
  if (cups->startDocument(http.get(), name.constData(), jobId, documentName, CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    const QString detail = cupsDetail(*cups);
    cancelJob();
    fail(QStringLiteral("No se pudo iniciar la página"), detail);
  }
  const bool written = cups->writeRequestData(http.get(), bytes.constData(),
                                              size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
  // The document is ended either way; only its answer says whether the spooler took it.
  const ipp_status_t finished = cups->finishDocument(http.get(), name.constData());
  if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
    const QString detail = cupsDetail(*cups);
    cancelJob();
    fail(QStringLiteral("No se pudo enviar el ticket"), detail);
  }
}
