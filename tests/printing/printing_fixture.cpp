#include "printing_fixture.h"

#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"

// Shared by every container in the process, so a test that sets it has to reset it.
std::shared_ptr<OneShot<bool>> printerConfigGate;

PrinterConfig networkPrinter(quint16 port) {
  PrinterConfig config;
  config.enabled = true;
  config.host = QStringLiteral("127.0.0.1");
  config.port = port;
  return config;
}

PrinterConfig spoolerPrinter(const QString &name) {
  PrinterConfig config;
  config.enabled = true;
  config.transport = QStringLiteral("usb");
  config.printerName = name;
  return config;
}

std::unique_ptr<ProviderContainer> makePrintingContainer(std::optional<PrinterConfig> config) {
  auto container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
      secureStoreProvider.overrideWithValue(
          std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
      clubDetailProvider.overrideWith([](Ref &ref) -> QCoro::Task<std::optional<ClubOut>> {
        const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
        if (!clubId) {
          co_return std::nullopt;
        }
        ClubOut club;
        club.id = *clubId;
        club.name = QStringLiteral("Club Demo");
        co_return club;
      }),
      printerConfigProvider.overrideWith([](Ref &ref) -> QCoro::Task<std::optional<PrinterConfig>> {
        // Both values are read before the possible wait, so a held answer gives what was current
        // when it was asked for.
        const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
        const std::optional<PrinterConfig> settings = ref.watch(testPrinterConfigProvider);
        // The local copy keeps the gate alive during the wait even if the global is reset.
        if (auto gate = printerConfigGate; gate && !gate->isComplete()) {
          co_await OneShot<bool>::wait(gate);
        }
        co_return clubId ? settings : std::nullopt;
      }),
  });
  container->notifier(testPrinterConfigProvider).set(std::move(config));
  selectClub(*container, QStringLiteral("c1"));
  return container;
}
