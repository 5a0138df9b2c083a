/*
 * Converts the club's printer settings from JSON and back. Reading fills gaps with the defaults
 * declared in the struct, and writing sends the full set of keys. A key added to one direction
 * must be added to the other, or a setting would be lost when the record is sent back.
 */
#include "models/printer_records.h"

#include "core/json/json_reader.h"

#include <QJsonValue>

namespace {

QJsonValue textOrNull(const std::optional<QString> &text) {
  return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

PrinterConfig PrinterConfig::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "PrinterConfig");
  // A default-built record supplies the fallbacks, so they live in the header alone: without
  // "port" the result has 9100.
  const PrinterConfig d;
  // Designated initializers must keep the struct's declaration order.
  return {
      .enabled = r.boolean("enabled", d.enabled),
      .transport = r.string("transport", d.transport),
      .host = r.optionalString("host"),
      .port = r.integer("port", d.port),
      .printerName = r.optionalString("printer_name"),
      .paperWidthMm = r.integer("paper_width_mm", d.paperWidthMm),
      .printOnCharge = r.boolean("print_on_charge", d.printOnCharge),
      .printOnSettle = r.boolean("print_on_settle", d.printOnSettle),
      .copies = r.integer("copies", d.copies),
      .kickDrawer = r.boolean("kick_drawer", d.kickDrawer),
  };
}

QJsonObject PrinterConfig::toJson() const {
  return {
      {QStringLiteral("enabled"), enabled},
      {QStringLiteral("transport"), transport},
      {QStringLiteral("host"), textOrNull(host)},
      {QStringLiteral("port"), port},
      {QStringLiteral("printer_name"), textOrNull(printerName)},
      {QStringLiteral("paper_width_mm"), paperWidthMm},
      {QStringLiteral("print_on_charge"), printOnCharge},
      {QStringLiteral("print_on_settle"), printOnSettle},
      {QStringLiteral("copies"), copies},
      {QStringLiteral("kick_drawer"), kickDrawer},
  };
}
