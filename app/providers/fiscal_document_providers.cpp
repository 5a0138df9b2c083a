/*
 * Loads a club's fiscal documents page by page: build fetches from offset 0, and the inherited
 * loadMore calls fetchPage for what follows. Both go through fetchDocuments, which splits an
 * answer into items, counters and total.
 */
#include "providers/fiscal_document_providers.h"

#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"

#include <memory>
#include <utility>

namespace {

// The offset counts items, not pages: after one full page of 50 the next query has skip = 50.
FiscalDocumentQuery queryOf(const FiscalDocumentsKey &key, int offset) {
  return FiscalDocumentQuery{
      .status = key.status, .dateFrom = key.dateFrom, .dateTo = key.dateTo, .skip = offset};
}

// The arguments are taken by value so that the coroutine keeps the repository and the query alive
// while the request is pending.
QCoro::Task<FiscalDocumentsNotifier::Page>
fetchDocuments(std::shared_ptr<ClubsRepository> clubs, QString clubId, FiscalDocumentQuery query) {
  QCoro::Task<FiscalDocumentListOut> fetching =
      clubs->listFiscalDocuments(clubId, FiscalDocumentsNotifier::pageSize, query);
  FiscalDocumentListOut answer = co_await std::move(fetching);
  // The items leave the answer before it becomes the summary, so the state does not carry them
  // twice.
  QList<FiscalDocumentOut> items = std::move(answer.items);
  answer.items.clear();
  const qsizetype total = answer.total;
  co_return FiscalDocumentsNotifier::Page{
      .items = std::move(items), .summary = std::move(answer), .total = total};
}

} // namespace

QCoro::Task<FiscalDocumentsNotifier::State>
FiscalDocumentsNotifier::build(const FiscalDocumentsKey &key) {
  // Watched, so another club rebuilds the list; the repository is only read, so a renewed token
  // keeps the pages already loaded.
  const std::optional<QString> clubId = ref().watch(selectedClubIdProvider);
  if (!clubId) {
    co_return State::empty();
  }
  QCoro::Task<Page> fetching =
      fetchDocuments(ref().read(clubsRepositoryProvider), *clubId, queryOf(key, 0));
  Page page = co_await std::move(fetching);
  co_return firstPage(std::move(page));
}

bool FiscalDocumentsNotifier::mayLoadMore() {
  return ref().read(selectedClubIdProvider).has_value();
}

QCoro::Task<FiscalDocumentsNotifier::Page> FiscalDocumentsNotifier::fetchPage(int offset) {
  // loadMore asks mayLoadMore before it calls this, so a club is expected here.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  return fetchDocuments(ref().read(clubsRepositoryProvider), clubId.value_or(QString()),
                        queryOf(arg(), offset));
}

const AsyncNotifierProviderFamily<FiscalDocumentsNotifier, FiscalDocumentsKey>
    fiscalDocumentsProvider(Retention::autoDispose);
