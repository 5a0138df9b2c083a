/*
 * Declares the shared access point to the fiscal reports repository.
 */
#pragma once

#include "core/state/state.h"
#include "repositories/fiscal_reports_repository.h"

#include <memory>

extern const Provider<std::shared_ptr<FiscalReportsRepository>> fiscalReportsRepositoryProvider;
