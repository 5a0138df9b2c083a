#pragma once

#include "core/config/service_address.h"
#include "core/platform/secure_storage.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

struct StartupSettings {
  // The built-in address: what the clients and the health probe use when no override is
  // stored.
  QString defaultApiBaseUrl = ServiceAddress::builtInDefault();
  // The secure storage to read the override from; null means the platform's.
  std::shared_ptr<SecureStorage> storage;
  // How long the first requests wait for that read before they go to the default address.
  std::chrono::milliseconds serviceAddressLimit{3000};
  // Builds and shows the root component; the last step.
  std::function<void()> runRoot;
};

// The start-up steps in their order: the toolkit is there, the error hook, the Spanish locale,
// the guard that makes a double click act once (core/ui/double_click_guard.h), the read of the
// service address begins (not awaited: a keychain that answers late must not hold the window
// back; the first requests wait for it instead), the health probe goes out once that address is
// known (not awaited), then the root component.
QCoro::Task<> bootstrap(StartupSettings settings);

// Runs bootstrap() to its end, handling events meanwhile, so that the root component exists
// when the entry returns to the host that shows the window.
void runBootstrap(StartupSettings settings);
