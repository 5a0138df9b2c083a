#pragma once

#include "core/state/state.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The club the panel works on. It starts with none after every start: the stored copy is
// written and deleted but never read back, and the redirect rules choose a club the account
// can manage. The state changes only once the store has done its part, so a failing store
// leaves it as it was and the failure reaches the caller. Of several calls in flight the one
// made last wins, in whatever order the store answers them.
class SelectedClubNotifier : public Notifier<std::optional<QString>> {
public:
  QCoro::Task<> select(QString clubId);
  QCoro::Task<> clear();
  // The session ended: no club is selected from now on, at once and whatever the store answers
  // later, so that every value bound to the club is dropped rather than shown to the next
  // session as its own. The store keeps what it holds.
  void forgetForNewSession();

protected:
  std::optional<QString> build() override { return std::nullopt; }

private:
  void settle(quint64 call, std::optional<QString> clubId);

  quint64 calls_ = 0;
  quint64 settled_ = 0;
};

extern const NotifierProvider<SelectedClubNotifier> selectedClubIdProvider;
