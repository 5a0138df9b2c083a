#pragma once

#include "core/platform/printer_spooler.h"

// The spooler on Linux: the CUPS server that the system's client settings name (CUPS_SERVER,
// client.conf, else the local one). Each call opens its own connection, so calls from several
// threads never share one.
class CupsPrinterSpooler : public PrinterSpooler {
public:
  QStringList printerNames() override;
  void printRaw(const QString &printerName, const QByteArray &bytes) override;
};
