/*
 * Declares the GET and PUT of one printer settings document per club; addDocument builds both
 * handlers, so this code supplies just the field checks and the values answered while nothing is
 * stored.
 */
#include "printer_routes.h"

#include "resource_routes.h"

#include <QJsonObject>

void addPrinterRoutes(ServiceRouteTable &routes, StandinState &state) {
  // The PATCH flag keeps its default of false, so a change means sending the whole document: a PUT
  // must bring every field but host and printer_name. The defaults answer a GET until the first
  // PUT and are not mixed into it afterwards, so a host left out of a PUT is absent from later
  // answers.
  addDocument(routes, state, QStringLiteral("/clubs/{clubId}/printer-config"),
              {.fields = {{QStringLiteral("enabled"), FieldType::Bool},
                          {QStringLiteral("transport"), FieldType::Text},
                          {QStringLiteral("host"), FieldType::Text, false},
                          {QStringLiteral("port"), FieldType::Integer},
                          {QStringLiteral("printer_name"), FieldType::Text, false},
                          {QStringLiteral("paper_width_mm"), FieldType::Integer},
                          {QStringLiteral("print_on_charge"), FieldType::Bool},
                          {QStringLiteral("print_on_settle"), FieldType::Bool},
                          {QStringLiteral("copies"), FieldType::Integer},
                          {QStringLiteral("kick_drawer"), FieldType::Bool}},
               .defaults = {{QStringLiteral("enabled"), false},
                            {QStringLiteral("transport"), QStringLiteral("network")},
                            {QStringLiteral("host"), QJsonValue::Null},
                            {QStringLiteral("port"), 9100},
                            {QStringLiteral("printer_name"), QJsonValue::Null},
                            {QStringLiteral("paper_width_mm"), 58},
                            {QStringLiteral("print_on_charge"), true},
                            {QStringLiteral("print_on_settle"), false},
                            {QStringLiteral("copies"), 1},
                            {QStringLiteral("kick_drawer"), false}}});
}
