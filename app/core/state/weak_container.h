#pragma once

#include "core/state/provider_container.h"

#include <memory>

// A container as work that may outlive it keeps it (the effects of a charge that ends after its
// screen went away): it reaches the container only while the container exists.
class WeakContainer {
public:
  explicit WeakContainer(const ProviderContainer &container) : core_(container.core()) {}

  template <class P> void invalidate(const P &provider) const {
    if (const std::shared_ptr<ContainerCore> core = core_.lock()) {
      invalidateProvider(*core, provider);
    }
  }

private:
  std::weak_ptr<ContainerCore> core_;
};
