#include "providers/printer_providers.h"

const Provider<std::shared_ptr<PrinterService>> printerServiceProvider =
    Provider<std::shared_ptr<PrinterService>>([](Ref &ref) {
      // The service is built by the container that holds it, which is the current one.
      auto service = std::make_shared<PrinterService>(ProviderContainer::current(),
                                                      std::make_shared<QSettings>());
      ref.onDispose([service] { service->dispose(); });
      return service;
    });
