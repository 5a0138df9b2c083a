#include "core/platform/host_window.h"
#include "core/platform/platform_registry.h"
#include "root_component.h"

#include <QApplication>
#include <QDebug>
#include <QLayout>
#include <QVBoxLayout>

namespace {

void showRoot() {
  auto host = platform::registry().get<HostWindow>();
  QWidget *window = host ? host->window() : nullptr;
  if (!window) {
    qWarning() << "[Startup] no host window registered";
    return;
  }
  auto *layout = window->layout();
  if (!layout) {
    layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(new Quorvane(window));
}

} // namespace

extern "C" Q_DECL_EXPORT void app_main() { showRoot(); }
