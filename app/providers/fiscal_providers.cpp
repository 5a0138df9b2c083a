/*
 * Provides the fiscal reports repository, rebuilt whenever the signed-in client is replaced.
 */
#include "providers/fiscal_providers.h"

#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<FiscalReportsRepository>>
    fiscalReportsRepositoryProvider([](Ref &ref) {
      return std::make_shared<FiscalReportsRepository>(ref.watch(authedHttpClientProvider));
    });
