/*
 * Loads one tab of the selected club, and loads it again when the selection changes.
 */
#include "providers/tab_detail_provider.h"

#include "providers/selected_club_provider.h"
#include "providers/tabs_providers.h"

#include <memory>

QCoro::Task<std::optional<TabOut>> TabDetailNotifier::build(const QString &tabId) {
  // Watched, so selecting another club runs this build again; the repository below is only read
  // and does not.
  const std::optional<QString> clubId = ref().watch(selectedClubIdProvider);
  if (!clubId) {
    co_return std::nullopt;
  }
  const std::shared_ptr<TabsRepository> tabs = ref().read(tabsRepositoryProvider);
  QCoro::Task<TabOut> reading = tabs->getTab(*clubId, tabId);
  co_return co_await std::move(reading);
}

const AsyncNotifierProviderFamily<TabDetailNotifier, QString>
    tabDetailProvider(Retention::autoDispose);
