#pragma once

#include "core/state/state.h"
#include "providers/paginated_list_state.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <utility>

// A list that loads its first page when built and one more page on each loadMore. A page
// holding `pageSize` items or more may be followed by another; a shorter one ends the list.
// Subclasses say how a page is fetched; their build yields firstPage(...).
template <class Item, class Key, int pageSize>
class PagedListNotifier : public FamilyAsyncNotifier<PaginatedListState<Item>, Key> {
public:
  using State = PaginatedListState<Item>;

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
      QCoro::Task<QList<Item>> fetching = fetchPage(int(before.items.size()));
      const QList<Item> page = co_await std::move(fetching);
      this->setData(State{.items = before.items + page, .hasMore = isFull(page)});
    } catch (...) {
      this->setData(before.copyWith(false));
      this->setError(std::current_exception());
    }
  }

protected:
  static State firstPage(QList<Item> page) {
    const bool more = isFull(page);
    return State{.items = std::move(page), .hasMore = more};
  }

  // Whether a further page may be asked for now (besides what the state says).
  virtual bool mayLoadMore() { return true; }
  virtual QCoro::Task<QList<Item>> fetchPage(int offset) = 0;

private:
  static bool isFull(const QList<Item> &page) { return page.size() >= pageSize; }
};
