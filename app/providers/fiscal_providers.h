#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/fiscal_reports_repository.h"

#include <memory>

inline const auto fiscalReportsRepositoryProvider =
    Provider<std::shared_ptr<FiscalReportsRepository>>([](Ref &ref) {
      return std::make_shared<FiscalReportsRepository>(ref.watch(authedHttpClientProvider));
    });
