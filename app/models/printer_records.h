#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The club's ticket printer, kept on the service so that every panel of the club prints the
// same way; sent back whole when the staff change it.
struct PrinterConfig {
  bool enabled = false;
  // "network" (raw TCP to host and port) or "usb" (a printer the system's spooler knows by
  // printerName). Anything but "usb" is a network printer.
  QString transport = QStringLiteral("network");
  std::optional<QString> host = std::nullopt;
  int port = 9100;
  std::optional<QString> printerName = std::nullopt;
  int paperWidthMm = 58;
  // The two triggers default differently: kitchen tickets on, payment tickets off.
  bool printOnCharge = true;
  bool printOnSettle = false;
  // Copies of each kitchen ticket; a payment ticket prints once.
  int copies = 1;
  bool kickDrawer = false;

  bool isUsb() const { return transport == QLatin1StringView("usb"); }
  // Blanks are not trimmed: the settings screen trims the host before it builds the record.
  bool hasTarget() const {
    const std::optional<QString> &target = isUsb() ? printerName : host;
    return target && !target->isEmpty();
  }
  bool readyToPrint() const { return enabled && hasTarget(); }

  static PrinterConfig fromJson(const QJsonObject &json);
  // All ten keys, always; an absent host or printer name goes out as null.
  QJsonObject toJson() const;
};
