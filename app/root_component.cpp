#include "root_component.h"

#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/ui/app_error_screen.h"
#include "providers/router_providers.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The container of the process and its scope, in this order so that the scope ends first.
class ProcessState : public QObject {
public:
  ProcessState() : scope_(container_) { setObjectName(QStringLiteral("processState")); }

private:
  ProviderContainer container_;
  ProviderScope scope_;
};

} // namespace

Quorvane::Quorvane(QWidget *parent) : QWidget(parent), ref_(new WidgetRef(this, [] {})) {
  setObjectName(QStringLiteral("quorvaneRoot"));
  setWindowTitle(title);
  // "es" first: dates, numbers and Qt's own texts in Spanish; "en" is the toolkit's fallback.
  setLocale(QLocale(QLocale::Spanish));
  if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
    applyAppTheme(*application);
  }
  router_ = ref_->watch(appRouterProvider);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new RouterView(*router_, this);
  layout->addWidget(view_);
}

Quorvane::~Quorvane() {
  // The pages go before the router that built them.
  delete view_;
}

Quorvane *mountQuorvane(QWidget *window) {
  auto *state = new ProcessState();
  // The host names its window; the app's own title is the root component's.
  window->setLocale(QLocale(QLocale::Spanish));
  auto *layout = window->layout();
  if (!layout) {
    layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  QWidget *root = buildGuarded([window] { return new Quorvane(window); }, window);
  layout->addWidget(root);
  // A child added after the root is deleted after it.
  state->setParent(window);
  return qobject_cast<Quorvane *>(root);
}
