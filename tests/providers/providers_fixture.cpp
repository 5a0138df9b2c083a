/*
 * Gives each test a container wired to its own fake service and to a secure store over in-memory
 * storage. The authenticated client is built from a watched generation number, so raising it from
 * 1 to 2 has the container build a client that sends tok-2.
 */
#include "providers_fixture.h"

#include "core/http/build_http_client.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/in_memory_secure_storage.h"
#include "support/service_container.h"

namespace {

const auto clientGenerationProvider = StateProvider<int>([](Ref &) { return 1; });

QString tokenOf(int generation) {
  return QStringLiteral("tok-%1").arg(generation);
}

} // namespace

ProvidersFixture::ProvidersFixture() {
  const QString address = fake.baseUrl();
  container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
      secureStoreProvider.overrideWithValue(
          std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
      authedHttpClientProvider.overrideWith([address](Ref &ref) {
        return buildHttpClient(address, tokenOf(ref.watch(clientGenerationProvider)));
      }),
  });
}

// Members are destroyed in reverse order of declaration, so the container goes before the fake
// service its clients talk to.
ProvidersFixture::~ProvidersFixture() = default;

void ProvidersFixture::select(const QString &clubId) {
  selectClub(*container, clubId);
}

void ProvidersFixture::replaceClient() {
  container->notifier(clientGenerationProvider).update([](int generation) {
    return generation + 1;
  });
}

QString ProvidersFixture::currentToken() const {
  return tokenOf(container->read(clientGenerationProvider));
}
