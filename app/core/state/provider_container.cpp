/*
 * Keeps a non-owning pointer to the current container, which a ProviderScope sets and puts back,
 * and turns a container's override list into its core's map.
 */
#include "core/state/provider_container.h"

namespace {

ProviderContainer *currentContainer = nullptr;

ContainerCore::OverrideMap toMap(std::vector<ProviderOverride> overrides) {
  ContainerCore::OverrideMap map;
  for (auto &entry : overrides) {
    // The last override of a definition wins.
    map[entry.definition] = std::move(entry.factory);
  }
  return map;
}

} // namespace

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : core_(std::make_shared<ContainerCore>(toMap(std::move(overrides)))) {
}

ProviderContainer::~ProviderContainer() {
  // Clears only its own pointer, which would otherwise dangle.
  if (currentContainer == this) {
    currentContainer = nullptr;
  }
}

ProviderContainer &ProviderContainer::current() {
  if (!currentContainer) {
    throw std::logic_error("no provider container is current");
  }
  return *currentContainer;
}

bool ProviderContainer::hasCurrent() {
  return currentContainer != nullptr;
}

ProviderScope::ProviderScope(ProviderContainer &container) : previous_(currentContainer) {
  currentContainer = &container;
}

ProviderScope::~ProviderScope() {
  // Nested scopes must end innermost first, or the wrong container becomes current.
  currentContainer = previous_;
}
