#pragma once

#include <QList>

// What a list says of itself besides its items, for a list that says nothing.
struct NoListSummary {
  friend bool operator==(const NoListSummary &, const NoListSummary &) = default;
};

// A list that the service hands out a page at a time: what was loaded so far, whether a
// further page may exist, and whether one is on its way. `Summary` is what the service said
// of the whole list with its latest page (counters, totals).
template <class Item, class Summary = NoListSummary> struct PaginatedListState {
  QList<Item> items{};
  // The last page was full, or the service's total is not reached yet, so another may follow.
  bool hasMore = false;
  bool isLoadingMore = false;
  Summary summary{};

  // No items, nothing more, nothing loading.
  static PaginatedListState empty() { return {}; }

  PaginatedListState copyWith(bool loadingMore) const {
    return PaginatedListState{
        .items = items, .hasMore = hasMore, .isLoadingMore = loadingMore, .summary = summary};
  }

  friend bool operator==(const PaginatedListState &, const PaginatedListState &) = default;
};
