#pragma once

#include "core/state/state.h"
#include "models/fiscal_records.h"
#include "providers/paged_list_notifier.h"
#include "providers/paginated_list_state.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <optional>

// The club's fiscal documents, a page of 50 at a time, for one status filter and one period.

// What the list is asked for: each part goes out only when given.
struct FiscalDocumentsKey {
  // One status or several joined by commas.
  std::optional<QString> status{};
  // Days as "yyyy-MM-dd"; both or neither.
  std::optional<QString> dateFrom{};
  std::optional<QString> dateTo{};

  friend bool operator==(const FiscalDocumentsKey &, const FiscalDocumentsKey &) = default;
  friend std::size_t qHash(const FiscalDocumentsKey &key, std::size_t seed = 0) {
    return qHashMulti(seed, key.status.value_or(QString()), key.status.has_value(),
                      key.dateFrom.value_or(QString()), key.dateTo.value_or(QString()));
  }
};

// The counters and the total of the latest page; its items are the list's.
using FiscalDocumentsState = PaginatedListState<FiscalDocumentOut, FiscalDocumentListOut>;

class FiscalDocumentsNotifier
    : public PagedListNotifier<FiscalDocumentOut, FiscalDocumentsKey, 50, FiscalDocumentListOut> {
public:
  static constexpr int pageSize = 50;

protected:
  QCoro::Task<State> build(const FiscalDocumentsKey &key) override;
  bool mayLoadMore() override;
  QCoro::Task<Page> fetchPage(int offset) override;
};

// Empty without a selected club and built anew for another one; released once no screen
// watches the key, so every visit and every period starts from its first page, and the answer
// of a period left meanwhile is dropped with its provider.
extern const AsyncNotifierProviderFamily<FiscalDocumentsNotifier, FiscalDocumentsKey>
    fiscalDocumentsProvider;
