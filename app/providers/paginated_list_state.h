#pragma once

#include <QList>

// A list that the service hands out a page at a time: what was loaded so far, whether a
// further page may exist, and whether one is on its way.
template <class Item> struct PaginatedListState {
  QList<Item> items{};
  // The last page was full, so another may follow.
  bool hasMore = false;
  bool isLoadingMore = false;

  // No items, nothing more, nothing loading.
  static PaginatedListState empty() { return {}; }

  PaginatedListState copyWith(bool loadingMore) const {
    return PaginatedListState{.items = items, .hasMore = hasMore, .isLoadingMore = loadingMore};
  }

  friend bool operator==(const PaginatedListState &, const PaginatedListState &) = default;
};
