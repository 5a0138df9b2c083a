/*
 * Tracks which provider subscriptions a render still uses: beginPass numbers the pass, each watch
 * stamps its entry with that number, and endPass erases the entries left with an older one.
 */
#include "core/state/widget_ref.h"

#include <stdexcept>

WidgetRef::WidgetRef(QObject *owner, std::function<void()> onChange)
    : WidgetRef(owner, ProviderContainer::current(), std::move(onChange)) {
}

WidgetRef::WidgetRef(QObject *owner, ProviderContainer &container, std::function<void()> onChange)
    : QObject(owner), container_(&container), core_(container.core()),
      onChange_(std::move(onChange)) {
  setObjectName(QStringLiteral("widgetRef"));
}

void WidgetRef::beginPass() {
  ++pass_;
  inPass_ = true;
}

void WidgetRef::endPass() {
  if (!inPass_) {
    return;
  }
  inPass_ = false;
  for (auto it = watched_.begin(); it != watched_.end();) {
    // With pass_ at 5, an entry still stamped 4 was not watched in this render; erasing it drops
    // its subscription.
    if (it->second.pass != pass_) {
      it = watched_.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<ContainerCore> WidgetRef::lockCore() const {
  auto core = core_.lock();
  if (!core) {
    throw std::logic_error("the widget's provider container is gone");
  }
  return core;
}

void WidgetRef::changed() {
  if (onChange_) {
    onChange_();
  }
}
