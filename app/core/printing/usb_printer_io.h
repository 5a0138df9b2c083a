#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>

// Ticket printers reached through the system's spooler (the "usb" transport: any printer the
// spooler knows will do), over the registered PrinterSpooler. Both calls run the spooler from
// a short-lived worker thread, so that a slow or stuck spooler never stalls the window.

// How long the spooler may take. A spooler that never answers would otherwise hold the printer
// settings screen, or every ticket queued behind the one it holds.
struct SpoolerLimits {
  std::chrono::milliseconds list{3000};
  std::chrono::milliseconds send{15000};
};

// The spooler's printers, delivered on the calling thread; empty when it does not answer in time.
QCoro::Task<QStringList> listUsbPrinters(std::chrono::milliseconds limit = SpoolerLimits{}.list);

// Completes on the calling thread once the spooler has taken the whole stream, or fails there
// with the spooler's PrinterSpoolerError, also when it has not taken it in time.
QCoro::Task<> sendRawToUsbPrinter(QString printerName, QByteArray bytes,
                                  std::chrono::milliseconds limit = SpoolerLimits{}.send);
