#pragma once

#include "core/state/state.h"
#include "models/tab_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// One tab with its lines, by its id, in the selected club; none without a club. A write on the
// tab answers with the tab as it now is, which the sheet that made it shows through
// showAnswer; a change made elsewhere (a conflict, lines added from another sheet) invalidates
// it.
class TabDetailNotifier : public FamilyAsyncNotifier<std::optional<TabOut>, QString> {
public:
  void showAnswer(TabOut tab) { setData(std::optional<TabOut>(std::move(tab))); }

protected:
  QCoro::Task<std::optional<TabOut>> build(const QString &tabId) override;
};

extern const AsyncNotifierProviderFamily<TabDetailNotifier, QString> tabDetailProvider;
