#include "providers/selected_club_provider.h"

#include "providers/secure_store_provider.h"

QCoro::Task<> SelectedClubNotifier::select(QString clubId) {
  const auto store = ref().read(secureStoreProvider);
  co_await store->writeSelectedClubId(clubId);
  setState(std::move(clubId));
}

QCoro::Task<> SelectedClubNotifier::clear() {
  const auto store = ref().read(secureStoreProvider);
  co_await store->deleteSelectedClubId();
  setState(std::nullopt);
}
