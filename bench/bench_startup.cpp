#include "core/startup/bootstrap.h"
#include "core/storage/secure_store.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// From the entry to the moment the root component would be built: probe sent, hooks and
// locale installed, service address read.
static void bootstrapToRoot(benchmark::State &state) {
  FakeService service;
  service.on(QStringLiteral("GET"), QStringLiteral("/health")).reply(200, "{}", "application/json");
  auto storage = std::make_shared<InMemorySecureStorage>();
  storage->values.insert(QString::fromLatin1(SecureStore::apiBaseUrlKey),
                         service.url(QStringLiteral("/api")));
  int roots = 0;
  for (auto _ : state) {
    StartupSettings settings;
    settings.defaultApiBaseUrl = service.url(QStringLiteral("/api"));
    settings.storage = storage;
    settings.runRoot = [&roots] { ++roots; };
    runBootstrap(std::move(settings));
  }
  benchmark::DoNotOptimize(roots);
  // Let the probes that are still out finish before the service goes away.
  service.waitForRequests(int(state.iterations()));
}
BENCHMARK(bootstrapToRoot)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
