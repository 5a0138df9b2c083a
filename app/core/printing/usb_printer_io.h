#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

// Ticket printers reached through the system's spooler (the "usb" transport: any printer the
// spooler knows will do), over the registered PrinterSpooler.

// The spooler's printers. The work is a short blocking call on the calling thread.
QCoro::Task<QStringList> listUsbPrinters();

// Sends one ticket from a short-lived worker thread of its own, so that a slow spooler never
// stalls the window; completes on the calling thread once the spooler has taken the whole
// stream, or fails there with the spooler's PrinterSpoolerError.
QCoro::Task<> sendRawToUsbPrinter(QString printerName, QByteArray bytes);
