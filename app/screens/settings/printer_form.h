#pragma once

#include "models/printer_records.h"

#include <QString>
#include <QStringList>

#include <optional>

// The printer settings as the page holds them while the person edits them: the address and
// the port as typed, the rest as they will be stored (the address, port and printer of
// `settings` are what the service gave; fromForm puts the typed ones in their place).
struct PrinterForm {
  PrinterConfig settings;
  QString hostText;
  QString portText = QStringLiteral("9100");

  bool isUsb() const { return settings.isUsb(); }
};

inline constexpr int defaultPrinterPort = 9100;

// The form as the stored settings hold it.
PrinterForm formFromConfig(const PrinterConfig &config);
// The settings the form stands for, with `enabled` in place of the form's when given: the
// address only for a network printer (trimmed, none when blank), the spooler's printer only
// for "usb", the port as typed or 9100 when left empty.
PrinterConfig fromForm(const PrinterForm &form, std::optional<bool> enabled = std::nullopt);
// What is wrong with the typed port, or nothing: empty is 9100, else a number from 1 to 65535.
std::optional<QString> portProblem(const QString &portText);

// What a printer needs before printing is turned on, or before a test ticket.
enum class TargetUse { enable, test };
QString missingTargetMessage(bool usb, TargetUse use);

// The spooler's printers to choose from: each once, in its order, and the chosen one at the end
// when the spooler does not list it, so that a printer of another computer stays chosen.
QStringList printerOptions(const QStringList &installed, const std::optional<QString> &chosen);

// "1 ticket pendiente de imprimir", "3 tickets pendientes de imprimir".
QString pendingTicketsText(int count);
// "1 ticket se descartó sin imprimir", "2 tickets se descartaron sin imprimir".
QString setAsideTicketsText(int count);
