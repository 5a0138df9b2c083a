#pragma once

#include "core/state/state.h"
#include "core/ui/clock.h"
#include "models/tab_records.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/tabs_repository.h"

#include <QHash>

#include <memory>

// The day view's tabs. Screens invalidate openTabsProvider after every write on a tab, and
// settledTodayTabsProvider after a settle, a partial payment or a reopen.

inline const auto tabsRepositoryProvider = Provider<std::shared_ptr<TabsRepository>>(
    [](Ref &ref) { return std::make_shared<TabsRepository>(ref.watch(authedHttpClientProvider)); });

inline const auto openTabsProvider = clubScopedProvider(
    tabsRepositoryProvider, [](const TabsRepository &tabs, const QString &clubId) {
      return tabs.listTabs(clubId, QStringLiteral("open"));
    });

// "Today" is the local date when the provider runs; it moves on only when invalidated.
inline const auto settledTodayTabsProvider = clubScopedProvider(
    tabsRepositoryProvider, [](const TabsRepository &tabs, const QString &clubId) {
      return tabs.listTabs(clubId, QStringLiteral("settled"), Clock::startOfToday());
    });

// Open tabs by their user; a later tab of the same user wins. Empty until the first list.
inline const auto openTabsByUserProvider = Provider<QHash<QString, TabSummaryOut>>([](Ref &ref) {
  QHash<QString, TabSummaryOut> byUser;
  const AsyncValue<QList<TabSummaryOut>> open = ref.watch(openTabsProvider);
  if (const QList<TabSummaryOut> *tabs = open.valueOrNull()) {
    for (const TabSummaryOut &tab : *tabs) {
      if (tab.userId) {
        byUser.insert(*tab.userId, tab);
      }
    }
  }
  return byUser;
});
