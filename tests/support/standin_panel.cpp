/*
 * Hosts the panel in a test window and runs its start-up steps there. The constructor writes the
 * API address into the in-memory storage and registers that storage, signedInAs may add tokens,
 * and start then runs the bootstrap, whose callback mounts the root. The registry and the service
 * address outlive a single panel, so the destructor resets them for the next test.
 */
#include "support/standin_panel.h"

#include "core/config/service_address.h"
#include "core/platform/platform_registry.h"
#include "core/platform/secure_storage.h"
#include "core/router/router.h"
#include "core/startup/bootstrap.h"
#include "root_component.h"
#include "support/standin_process.h"

StandinPanel::StandinPanel(StandinProcess &standin, QString apiBaseUrl)
    : standin_(standin),
      apiBaseUrl_(apiBaseUrl.isEmpty() ? standin.apiBaseUrl() : std::move(apiBaseUrl)) {
  storage->values.insert(QStringLiteral("club_api_base_url"), apiBaseUrl_);
  platform::registry().set<SecureStorage>(storage);
}

StandinPanel::~StandinPanel() {
  // The window goes first, so that whatever runs while its widgets are destroyed still finds the
  // storage registered.
  window_.reset();
  platform::registry().reset<SecureStorage>();
  ServiceAddress::reset();
}

bool StandinPanel::signedInAs(const QString &email) {
  const std::optional<QJsonObject> token = standin_.signIn(email);
  if (!token) {
    return false;
  }
  // The tokens go straight into the storage's values, so call this before start() for the start-up
  // to find them. When the sign-in is refused, nothing is stored.
  storage->values.insert(QStringLiteral("club_auth_token"),
                         token->value(QStringLiteral("access_token")).toString());
  storage->values.insert(QStringLiteral("club_refresh_token"),
                         token->value(QStringLiteral("refresh_token")).toString());
  return true;
}

void StandinPanel::start(int width, int height) {
  window_ = std::make_unique<QWidget>();
  window_->resize(width, height);
  StartupSettings settings;
  // The probe goes to the stand-in too: nothing leaves the machine.
  settings.defaultApiBaseUrl = apiBaseUrl_;
  settings.storage = storage;
  // root_ stays null until this callback has run; router() and topPage() dereference it and must
  // not be called earlier.
  settings.runRoot = [this] { root_ = mountQuorvane(window_.get()); };
  runBootstrap(std::move(settings));
  window_->show();
}

Router &StandinPanel::router() const {
  return root_->router();
}

QWidget *StandinPanel::topPage() const {
  const QList<QWidget *> pages = router().stackPages();
  return pages.isEmpty() ? nullptr : pages.last();
}
