#pragma once

#include "core/state/state.h"
#include "providers/paginated_list_state.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <optional>
#include <utility>

// One page as the service answered it: its items, what it said of the whole list and, when it
// says so, how many items the whole list holds.
template <class Item, class Summary = NoListSummary> struct ListPage {
  QList<Item> items{};
  Summary summary{};
  std::optional<qsizetype> total{};
};

// A list that loads its first page when built and one more page on each loadMore. Without a
// total from the service a page holding `pageSize` items or more may be followed by another
// and a shorter one ends the list; with one the list ends once that many are loaded.
// Subclasses say how a page is fetched; their build yields firstPage(...).
template <class Item, class Key, int pageSize, class Summary = NoListSummary>
class PagedListNotifier : public FamilyAsyncNotifier<PaginatedListState<Item, Summary>, Key> {
public:
  using State = PaginatedListState<Item, Summary>;
  using Page = ListPage<Item, Summary>;

  // Appends the next page. Does nothing while the list (re)loads, after its first page
  // failed, while a page is already on its way or when the last page was short. A failed page
  // leaves the items loaded so far inside the error, so the next call asks for it again. Call
  // it through `call`: a page that comes after the list was rebuilt is dropped.
  QCoro::Task<> loadMore() {
    const AsyncValue<State> current = this->state();
    const State *loaded = current.valueOrNull();
    // While loading, the items at hand (if any) belong to the list being replaced.
    if (current.isLoading() || !loaded || !loaded->hasMore || loaded->isLoadingMore ||
        !mayLoadMore()) {
      co_return;
    }
    const State before = *loaded;
    this->setData(before.copyWith(true));
    try {
      QCoro::Task<Page> fetching = fetchPage(int(before.items.size()));
      Page page = co_await std::move(fetching);
      QList<Item> items = before.items + page.items;
      const bool more = hasMoreAfter(items.size(), page);
      this->setData(
          State{.items = std::move(items), .hasMore = more, .summary = std::move(page.summary)});
    } catch (...) {
      this->setData(before.copyWith(false));
      this->setError(std::current_exception());
    }
  }

protected:
  static State firstPage(Page page) {
    const bool more = hasMoreAfter(page.items.size(), page);
    return State{
        .items = std::move(page.items), .hasMore = more, .summary = std::move(page.summary)};
  }

  // Whether a further page may be asked for now (besides what the state says).
  virtual bool mayLoadMore() { return true; }
  virtual QCoro::Task<Page> fetchPage(int offset) = 0;

private:
  static bool hasMoreAfter(qsizetype loaded, const Page &page) {
    if (page.total) {
      // An empty page ends the list too: a total that is never reached asks nothing more.
      return loaded < *page.total && !page.items.isEmpty();
    }
    return page.items.size() >= pageSize;
  }
};
