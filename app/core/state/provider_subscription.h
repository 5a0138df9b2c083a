#pragma once

#include <memory>

class ElementBase;

// A listener's hold on a provider: it keeps the provider watched (so an auto-released one
// stays) and ends, removing the listener, when destroyed or cancelled.
class ProviderSubscription {
public:
  ProviderSubscription() = default;
  ProviderSubscription(std::weak_ptr<ElementBase> element, int id);
  ProviderSubscription(ProviderSubscription &&other) noexcept;
  ProviderSubscription &operator=(ProviderSubscription &&other) noexcept;
  ProviderSubscription(const ProviderSubscription &) = delete;
  ProviderSubscription &operator=(const ProviderSubscription &) = delete;
  ~ProviderSubscription();

  void cancel();
  bool isActive() const;

private:
  std::weak_ptr<ElementBase> element_;
  int id_ = 0;
};
