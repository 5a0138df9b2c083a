/*
 * Wires the printer repository, two readings of the selected club's printer settings and the
 * printing service. One reading goes through the club-scoped helper; the other catches a failed
 * read and yields nothing. The service gets the container and not this Ref, so it looks the
 * settings up itself and is not rebuilt when they change.
 */
#include "providers/printer_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "providers/selected_club_provider.h"

#include <QCoroTask>
#include <QDebug>
#include <QSettings>
#include <QString>

#include <exception>

const Provider<std::shared_ptr<PrinterRepository>> printerRepositoryProvider([](Ref &ref) {
  return std::make_shared<PrinterRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<std::optional<PrinterConfig>> printerSettingsProvider =
    clubScopedProvider(printerRepositoryProvider, &PrinterRepository::getConfig);

const FutureProvider<std::optional<PrinterConfig>>
    printerConfigProvider([](Ref &ref) -> QCoro::Task<std::optional<PrinterConfig>> {
      const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
      if (!clubId) {
        co_return std::nullopt;
      }
      // Read, not watched: of the two providers used here, only a change of the selected club
      // reruns this one.
      const auto repository = ref.read(printerRepositoryProvider);
      try {
        co_return co_await repository->getConfig(*clubId);
      } catch (const std::exception &failure) {
        qDebug().noquote() << "[Printer] settings not read:" << failure.what();
        co_return std::nullopt;
      }
    });

const Provider<std::shared_ptr<PrinterService>> printerServiceProvider =
    Provider<std::shared_ptr<PrinterService>>([](Ref &ref) {
      // The service is built by the container that holds it, which is the current one.
      auto service = std::make_shared<PrinterService>(ProviderContainer::current(),
                                                      std::make_shared<QSettings>());
      // The callback holds its own shared pointer, so the service is still alive when dispose
      // runs.
      ref.onDispose([service] { service->dispose(); });
      return service;
    });
