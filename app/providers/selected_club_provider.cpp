#include "providers/selected_club_provider.h"

#include "providers/secure_store_provider.h"

QCoro::Task<> SelectedClubNotifier::select(QString clubId) {
  const auto store = ref().read(secureStoreProvider);
  const quint64 call = ++calls_;
  co_await store->writeSelectedClubId(clubId);
  settle(call, std::move(clubId));
}

QCoro::Task<> SelectedClubNotifier::clear() {
  const auto store = ref().read(secureStoreProvider);
  const quint64 call = ++calls_;
  co_await store->deleteSelectedClubId();
  settle(call, std::nullopt);
}

void SelectedClubNotifier::forgetForNewSession() {
  settle(++calls_, std::nullopt);
}

void SelectedClubNotifier::settle(quint64 call, std::optional<QString> clubId) {
  // The store may answer an earlier call after a later one: that answer is out of date.
  if (call < settled_) {
    return;
  }
  settled_ = call;
  setState(std::move(clubId));
}

const NotifierProvider<SelectedClubNotifier> selectedClubIdProvider;
