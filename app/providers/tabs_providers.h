#pragma once

#include "core/state/state.h"
#include "models/tab_records.h"
#include "repositories/tabs_repository.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The day view's tabs. Screens invalidate openTabsProvider after every write on a tab, and
// settledTodayTabsProvider after a settle, a partial payment or a reopen.

extern const Provider<std::shared_ptr<TabsRepository>> tabsRepositoryProvider;

extern const FutureProvider<QList<TabSummaryOut>> openTabsProvider;

// "Today" is the local date when the provider runs; it moves on only when invalidated.
extern const FutureProvider<QList<TabSummaryOut>> settledTodayTabsProvider;

// Open tabs by their user; a later tab of the same user wins. Empty until the first list.
extern const Provider<QHash<QString, TabSummaryOut>> openTabsByUserProvider;
