/*
 * Ties a listener id to a weakly held element and removes that listener once, through cancel, on
 * destruction or reassignment.
 */
#include "core/state/provider_subscription.h"

#include "core/state/element.h"

ProviderSubscription::ProviderSubscription(std::weak_ptr<ElementBase> element, int id)
    : element_(std::move(element)), id_(id) {
}

ProviderSubscription::ProviderSubscription(ProviderSubscription &&other) noexcept
    : element_(std::move(other.element_)), id_(std::exchange(other.id_, 0)) {
}

ProviderSubscription &ProviderSubscription::operator=(ProviderSubscription &&other) noexcept {
  if (this != &other) {
    // Without this the listener held so far would stay registered.
    cancel();
    element_ = std::move(other.element_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ProviderSubscription::~ProviderSubscription() {
  cancel();
}

void ProviderSubscription::cancel() {
  // Skipped when the element is gone, and after a move or an earlier cancel.
  if (auto element = element_.lock(); element && !element->core().isDestroying()) {
    element->removeListener(id_);
  }
  element_.reset();
  id_ = 0;
}

bool ProviderSubscription::isActive() const {
  return !element_.expired();
}
