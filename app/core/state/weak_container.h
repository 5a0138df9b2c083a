#pragma once

#include "core/state/provider_container.h"

#include <memory>
#include <stdexcept>
#include <utility>

// What work that waits reaches the container through: the effects of a charge that ends after
// its screen went away, a sign-out that goes on after the shell closed. It holds the container
// weakly, so a wait that ends after the panel signed out, or after a test dropped its
// container, finds nothing to write to: an invalidation then does nothing, and a read or a
// call throws ContainerGone, which ends the work that needed it.
class WeakContainer {
public:
  explicit WeakContainer(const ProviderContainer &container) : core_(container.core()) {}

  // Thrown by a read or a call once the container is gone.
  class ContainerGone : public std::runtime_error {
  public:
    ContainerGone() : std::runtime_error("the state container is gone") {}
  };

  bool isAlive() const { return !core_.expired(); }

  template <class P> void invalidate(const P &provider) const {
    if (const std::shared_ptr<ContainerCore> core = core_.lock()) {
      invalidateProvider(*core, provider);
    }
  }

  template <class P> typename P::State read(const P &provider) const {
    return locked()->obtain(provider).state();
  }

  // The value of an asynchronous provider once it is not loading (ProviderContainer::future).
  template <AsyncProvider P>
  QCoro::Task<typename P::Element::Value> future(const P &provider) const {
    locked();
    return ProviderContainer::awaitSettled(core_, provider);
  }

  template <NotifierExposing P, class Method, class... Args>
  auto call(const P &provider, Method method, Args &&...args) const {
    return callNotifier(locked()->obtain(provider).sharedNotifier(), method,
                        std::forward<Args>(args)...);
  }

private:
  std::shared_ptr<ContainerCore> locked() const {
    std::shared_ptr<ContainerCore> core = core_.lock();
    if (!core) {
      throw ContainerGone();
    }
    return core;
  }

  std::weak_ptr<ContainerCore> core_;
};
