#pragma once

#include "core/state/one_shot.h"
#include "core/state/state.h"
#include "models/printer_records.h"
#include "support/service_container.h"
#include "test_printer.h"

#include <QString>

#include <memory>
#include <optional>

// A network printer on loopback with printing on.
PrinterConfig networkPrinter(quint16 port);
// A printer that the system's spooler knows by this name, with printing on.
PrinterConfig spoolerPrinter(const QString &name);

// The settings that printerConfigProvider yields in a printing container, and a gate that holds
// its answer while set (until completed).
inline const auto testPrinterConfigProvider = StateProvider<std::optional<PrinterConfig>>(
    [](Ref &) { return std::optional<PrinterConfig>(); });
extern std::shared_ptr<OneShot<bool>> printerConfigGate;

// A container with the club "c1" ("Club Demo") selected, an in-memory secure store and the
// printer settings of testPrinterConfigProvider.
std::unique_ptr<ProviderContainer> makePrintingContainer(std::optional<PrinterConfig> config);
