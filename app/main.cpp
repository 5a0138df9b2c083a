#include "core/http/log_redaction.h"
#include "core/platform/host_window.h"
#include "core/platform/platform_registry.h"
#include "core/startup/bootstrap.h"
#include "root_component.h"

#include <QDebug>

namespace {

void showRoot() {
  auto host = platform::registry().get<HostWindow>();
  QWidget *window = host ? host->window() : nullptr;
  if (!window) {
    qWarning() << "[Startup] no host window registered";
    return;
  }
  mountQuorvane(window);
}

} // namespace

// The host's command line is not the app's concern: the entry takes no arguments.
extern "C" Q_DECL_EXPORT void app_main() {
  LogRedaction::installMessageFilter();
  StartupSettings settings;
  settings.runRoot = showRoot;
  runBootstrap(std::move(settings));
}
