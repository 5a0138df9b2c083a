#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The system's print spooler, for ticket printers installed on this computer. Both calls block
// and are made from worker threads of their own, which a stuck call may outlive, so an
// implementation must allow calls from several threads at once.
class PrinterSpooler {
public:
  static constexpr const char *facilityName = "printerSpooler";

  virtual ~PrinterSpooler() = default;

  // The names of the printers the spooler knows, in its order; empty when it knows none or
  // refuses to answer.
  virtual QStringList printerNames() = 0;
  // Sends the stream as one "RAW" document to the named printer and returns once the spooler
  // has taken all of it. Throws PrinterSpoolerError with a message for the user; the spooler is
  // left with no document half sent.
  virtual void printRaw(const QString &printerName, const QByteArray &bytes) = 0;
};

class PrinterSpoolerError : public std::runtime_error {
public:
  explicit PrinterSpoolerError(const QString &message)
      : std::runtime_error(message.toStdString()) {}

  QString message() const { return QString::fromUtf8(what()); }
};
