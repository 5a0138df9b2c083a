/*
 * Builds the tabs repository and derives the day view's open and settled lists from it, plus an
 * index of the open ones by user.
 */
#include "providers/tabs_providers.h"

#include "core/platform/clock.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

#include <QString>

const Provider<std::shared_ptr<TabsRepository>> tabsRepositoryProvider([](Ref &ref) {
  return std::make_shared<TabsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<TabSummaryOut>> openTabsProvider = clubScopedProvider(
    tabsRepositoryProvider, [](const TabsRepository &tabs, const QString &clubId) {
      return tabs.listTabs(clubId, QStringLiteral("open"));
    });

// The start of today is worked out inside the lambda, so each run takes the date afresh.
const FutureProvider<QList<TabSummaryOut>> settledTodayTabsProvider = clubScopedProvider(
    tabsRepositoryProvider, [](const TabsRepository &tabs, const QString &clubId) {
      return tabs.listTabs(clubId, QStringLiteral("settled"), Clock::startOfToday());
    });

// Follows the open list by watching it. With T1 of user u1, T2 without a user and T3 of u1, the
// result is the single entry u1 to T3.
const Provider<QHash<QString, TabSummaryOut>> openTabsByUserProvider([](Ref &ref) {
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
