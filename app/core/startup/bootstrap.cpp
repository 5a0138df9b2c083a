#include "core/startup/bootstrap.h"

#include "core/platform/platform_registry.h"
#include "core/startup/error_hook.h"
#include "core/startup/health_probe.h"
#include "core/startup/spanish_locale.h"
#include "core/ui/double_click_guard.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>

#include <stdexcept>

namespace {

QApplication &toolkit() {
  auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
  if (!application) {
    throw std::logic_error("the host must create the QApplication before the app starts");
  }
  return *application;
}

// Begins reading the stored override; nothing waits for it here. The first requests wait for
// it instead, within the settings' limit.
void beginResolvingServiceAddress(std::shared_ptr<SecureStorage> storage, QString fallback,
                                  std::chrono::milliseconds limit) {
  if (!storage) {
    storage = platform::registry().get<SecureStorage>();
  }
  if (!storage) {
    ServiceAddress::reset();
    ServiceAddress::setResolved(fallback);
    return;
  }
  ServiceAddress::beginLoading(std::move(storage), std::move(fallback), limit);
}

// The probe wakes the service the panel will talk to, so it waits for the stored override; it
// runs on its own and nothing waits for it.
QCoro::Task<> prewarmResolvedBackend() {
  QCoro::Task<QString> knowing = ServiceAddress::known();
  const QString address = co_await std::move(knowing);
  prewarmBackend(address);
}

QCoro::Task<> runToEnd(QCoro::Task<> task, QEventLoop &loop, bool &finished) {
  try {
    co_await std::move(task);
  } catch (const std::exception &failure) {
    qCritical().noquote() << "[Startup] start-up failed:" << failure.what();
  }
  finished = true;
  loop.quit();
}

} // namespace

QCoro::Task<> bootstrap(StartupSettings settings) {
  QApplication &application = toolkit();
  installErrorHook();
  installSpanishLocale(application);
  installDoubleClickGuard();
  beginResolvingServiceAddress(settings.storage, settings.defaultApiBaseUrl,
                               settings.serviceAddressLimit);
  prewarmResolvedBackend();
  if (settings.runRoot) {
    settings.runRoot();
  }
  co_return;
}

void runBootstrap(StartupSettings settings) {
  QEventLoop loop;
  bool finished = false;
  auto task = runToEnd(bootstrap(std::move(settings)), loop, finished);
  if (!finished) {
    loop.exec();
  }
}
