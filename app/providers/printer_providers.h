#pragma once

#include "core/state/state.h"
#include "models/printer_records.h"
#include "providers/printer_service.h"
#include "repositories/printer_repository.h"

#include <memory>
#include <optional>

// The ticket printer: its settings on the service and the service that prints.

extern const Provider<std::shared_ptr<PrinterRepository>> printerRepositoryProvider;

// The selected club's printer settings as the printer settings page shows them: a failed read
// is the page's failure to show.
extern const FutureProvider<std::optional<PrinterConfig>> printerSettingsProvider;

// The selected club's printer settings; nothing without a club and nothing when they cannot
// be read, so that printing does not happen until the printer service reads them again. The
// printer settings invalidate it after saving.
extern const FutureProvider<std::optional<PrinterConfig>> printerConfigProvider;

// One service for the container, whichever club is selected; it is disposed with the
// container. It keeps its queues in the panel's preferences.
extern const Provider<std::shared_ptr<PrinterService>> printerServiceProvider;
