#include "core/printing/usb_printer_io.h"

#include "core/platform/platform_registry.h"
#include "core/platform/printer_spooler.h"
#include "core/printing/bounded_worker_call.h"

#include <functional>
#include <memory>
#include <optional>

QCoro::Task<QStringList> listUsbPrinters(std::chrono::milliseconds limit) {
  auto spooler = platform::require<PrinterSpooler>();
  std::function<QStringList()> list = [spooler] { return spooler->printerNames(); };
  const std::optional<QStringList> names =
      co_await boundedWorkerCall<QStringList>(std::move(list), limit);
  co_return names.value_or(QStringList());
}

QCoro::Task<> sendRawToUsbPrinter(QString printerName, QByteArray bytes,
                                  std::chrono::milliseconds limit) {
  auto spooler = platform::require<PrinterSpooler>();
  // The worker gets its own copies and shares nothing else with this thread.
  std::function<bool()> send = [spooler, printerName, bytes] {
    spooler->printRaw(printerName, bytes);
    return true;
  };
  const std::optional<bool> sent = co_await boundedWorkerCall<bool>(std::move(send), limit);
  if (!sent) {
    // The same words as a network printer that stops taking the ticket.
    throw PrinterSpoolerError(QStringLiteral("La impresora no tomó el ticket a tiempo"));
  }
}
