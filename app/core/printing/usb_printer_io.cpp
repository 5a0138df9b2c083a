#include "core/printing/usb_printer_io.h"

#include "core/platform/platform_registry.h"
#include "core/platform/printer_spooler.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <memory>

QCoro::Task<QStringList> listUsbPrinters() {
  co_return platform::require<PrinterSpooler>()->printerNames();
}

QCoro::Task<> sendRawToUsbPrinter(QString printerName, QByteArray bytes) {
  auto spooler = platform::require<PrinterSpooler>();
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  // The worker gets its own copies and shares nothing else with this thread.
  QThread *worker = QThread::create([spooler, promise, printerName, bytes] {
    try {
      spooler->printRaw(printerName, bytes);
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
  co_await done;
}
