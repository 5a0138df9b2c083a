#pragma once

#include "core/state/state.h"
#include "models/printer_records.h"
#include "providers/http_client_providers.h"
#include "providers/printer_service.h"
#include "providers/selected_club_provider.h"
#include "repositories/printer_repository.h"

#include <memory>
#include <optional>

// The ticket printer: its settings on the service and the service that prints.

inline const auto printerRepositoryProvider =
    Provider<std::shared_ptr<PrinterRepository>>([](Ref &ref) {
      return std::make_shared<PrinterRepository>(ref.watch(authedHttpClientProvider));
    });

// The selected club's printer settings; nothing without a club and nothing when they cannot
// be read, so that printing simply does not happen. The printer settings invalidate it after
// saving.
inline const auto printerConfigProvider = FutureProvider<std::optional<PrinterConfig>>(
    [](Ref &ref) -> QCoro::Task<std::optional<PrinterConfig>> {
      const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
      if (!clubId) {
        co_return std::nullopt;
      }
      const auto repository = ref.read(printerRepositoryProvider);
      try {
        co_return co_await repository->getConfig(*clubId);
      } catch (const std::exception &failure) {
        qDebug().noquote() << "[Printer] settings not read:" << failure.what();
        co_return std::nullopt;
      }
    });

// One service for the container, whichever club is selected; it is disposed with the
// container. It keeps its queues in the panel's preferences.
extern const Provider<std::shared_ptr<PrinterService>> printerServiceProvider;
