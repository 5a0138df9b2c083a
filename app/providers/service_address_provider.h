#pragma once

#include "core/config/service_address.h"
#include "core/state/state.h"

#include <QCoroTask>
#include <QString>

// The address both clients are built on. While start-up's read of the stored override is under
// way it is the default, and it follows the read when it answers (or when its time is up).
class ServiceAddressNotifier : public Notifier<QString> {
public:
  // Waits until the address is known, brings this state up to it and returns it: the first
  // requests of the run go out only after this.
  QCoro::Task<QString> known();

protected:
  QString build() override;

private:
  QCoro::Task<> follow();
};

extern const NotifierProvider<ServiceAddressNotifier> serviceAddressProvider;
