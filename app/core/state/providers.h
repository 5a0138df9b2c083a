#pragma once

#include "core/state/notifier_elements.h"

#include <functional>
#include <memory>

// Provider descriptions. Each is a constant, usually global, value, declared in a header and
// defined once in its .cpp so that its build is compiled once:
//
//   extern const FutureProvider<std::optional<ClubOut>> clubDetailProvider;       // .h
//   const FutureProvider<std::optional<ClubOut>> clubDetailProvider(              // .cpp
//       [](Ref &ref) -> QCoro::Task<std::optional<ClubOut>> { ... });
//   const FutureProviderFamily<QList<BookingOut>, QDate> bookingsForDateProvider(
//       [](Ref &ref, const QDate &date) -> QCoro::Task<QList<BookingOut>> { ... });
//
// Globals of different files are constructed in no set order, so a description built from
// another one at namespace scope keeps that one's address rather than a copy.
// Copies of a description are the same provider; the state lives in a ProviderContainer.
// Coroutine builds must not capture anything: take what they need from their parameters,
// which stay valid until the coroutine ends.

// Replaces a provider (or a whole family) in one container, for tests.
struct ProviderOverride {
  const void *definition = nullptr;
  std::shared_ptr<const void> factory;
};

template <class E> class ProviderHandle {
public:
  using Element = E;
  using State = typename E::State;
  using Factory =
      std::function<std::shared_ptr<E>(ContainerCore &, const ProviderKey &, Retention)>;

  const ProviderKey &key() const { return key_; }
  Retention retention() const { return retention_; }
  std::shared_ptr<E> createElement(ContainerCore &core) const {
    return (*factory_)(core, key_, retention_);
  }

protected:
  ProviderHandle(std::shared_ptr<const Factory> factory, Retention retention)
      : key_{factory.get(), nullptr}, factory_(std::move(factory)), retention_(retention) {}
  ProviderHandle(ProviderKey key, std::shared_ptr<const Factory> factory, Retention retention)
      : key_(std::move(key)), factory_(std::move(factory)), retention_(retention) {}

  ProviderOverride overrideWithFactory(std::shared_ptr<const Factory> factory) const {
    return ProviderOverride{key_.definition, std::move(factory)};
  }

  ProviderKey key_;
  std::shared_ptr<const Factory> factory_;
  Retention retention_;
};

namespace provider_detail {

// An element factory from a maker of notifiers; the maker sees the key (a family's argument).
template <class E, class Make>
std::shared_ptr<const typename ProviderHandle<E>::Factory> elementFactory(Make make) {
  using Factory = typename ProviderHandle<E>::Factory;
  return std::make_shared<const Factory>(
      [make = std::move(make)](ContainerCore &core, const ProviderKey &key, Retention retention) {
        return std::make_shared<E>(core, key, retention, [make, key] { return make(key); });
      });
}

// The family side: one factory for all members; a member is the factory plus its key.
template <class Member, class Arg> class FamilyBase {
public:
  using Factory = typename Member::Factory;

  Member operator()(Arg arg) const {
    return Member(
        ProviderKey{factory_.get(), std::make_shared<const FamilyArg<Arg>>(std::move(arg))},
        factory_, retention_);
  }
  // The family's identity, for invalidating all its members at once.
  const void *definition() const { return factory_.get(); }

protected:
  FamilyBase(std::shared_ptr<const Factory> factory, Retention retention)
      : factory_(std::move(factory)), retention_(retention) {}
  ProviderOverride overrideWithFactory(std::shared_ptr<const Factory> factory) const {
    return ProviderOverride{factory_.get(), std::move(factory)};
  }

  std::shared_ptr<const Factory> factory_;
  Retention retention_;
};

} // namespace provider_detail

// A value computed synchronously from other providers.
template <class T> class Provider : public ProviderHandle<NotifierElement<ValueNotifier<T>>> {
  using Base = ProviderHandle<NotifierElement<ValueNotifier<T>>>;

public:
  using Build = std::function<T(Ref &)>;

  explicit Provider(Build build, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(build)), retention) {}
  Provider(ProviderKey key, std::shared_ptr<const typename Base::Factory> factory,
           Retention retention)
      : Base(std::move(key), std::move(factory), retention) {}

  ProviderOverride overrideWith(Build build) const {
    return this->overrideWithFactory(factoryFor(std::move(build)));
  }
  ProviderOverride overrideWithValue(T value) const {
    return overrideWith([value](Ref &) { return value; });
  }

private:
  static auto factoryFor(Build build) {
    return provider_detail::elementFactory<typename Base::Element>(
        [build](const ProviderKey &) { return std::make_shared<ValueNotifier<T>>(build); });
  }
};

template <class T, FamilyKey Arg>
class ProviderFamily : public provider_detail::FamilyBase<Provider<T>, Arg> {
  using Base = provider_detail::FamilyBase<Provider<T>, Arg>;

public:
  using Build = std::function<T(Ref &, const Arg &)>;

  explicit ProviderFamily(Build build, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(build)), retention) {}
  ProviderOverride overrideWith(Build build) const {
    return this->overrideWithFactory(factoryFor(std::move(build)));
  }

private:
  static auto factoryFor(Build build) {
    return provider_detail::elementFactory<typename Provider<T>::Element>(
        [build](const ProviderKey &key) {
          return std::make_shared<ValueNotifier<T>>(
              [build, arg = key.argAs<Arg>()](Ref &ref) { return build(ref, arg); });
        });
  }
};

// A value that can be set from outside: container.notifier(p).set(v).
template <class T>
class StateProvider : public ProviderHandle<NotifierElement<StateController<T>>> {
  using Base = ProviderHandle<NotifierElement<StateController<T>>>;

public:
  using Initial = std::function<T(Ref &)>;
  static constexpr bool exposesNotifier = true;

  explicit StateProvider(Initial initial, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(initial)), retention) {}
  StateProvider(ProviderKey key, std::shared_ptr<const typename Base::Factory> factory,
                Retention retention)
      : Base(std::move(key), std::move(factory), retention) {}

  ProviderOverride overrideWithValue(T value) const {
    return this->overrideWithFactory(factoryFor([value](Ref &) { return value; }));
  }

private:
  static auto factoryFor(Initial initial) {
    return provider_detail::elementFactory<typename Base::Element>(
        [initial](const ProviderKey &) { return std::make_shared<StateController<T>>(initial); });
  }
};

template <class T, FamilyKey Arg>
class StateProviderFamily : public provider_detail::FamilyBase<StateProvider<T>, Arg> {
  using Base = provider_detail::FamilyBase<StateProvider<T>, Arg>;

public:
  using Initial = std::function<T(Ref &, const Arg &)>;

  explicit StateProviderFamily(Initial initial, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(initial)), retention) {}

private:
  static auto factoryFor(Initial initial) {
    return provider_detail::elementFactory<typename StateProvider<T>::Element>(
        [initial](const ProviderKey &key) {
          return std::make_shared<StateController<T>>(
              [initial, arg = key.argAs<Arg>()](Ref &ref) { return initial(ref, arg); });
        });
  }
};

// An AsyncValue<T> computed by a coroutine.
template <class T>
class FutureProvider : public ProviderHandle<AsyncNotifierElement<FutureNotifier<T>>> {
  using Base = ProviderHandle<AsyncNotifierElement<FutureNotifier<T>>>;

public:
  using Build = std::function<QCoro::Task<T>(Ref &)>;

  explicit FutureProvider(Build build, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(build)), retention) {}
  FutureProvider(ProviderKey key, std::shared_ptr<const typename Base::Factory> factory,
                 Retention retention)
      : Base(std::move(key), std::move(factory), retention) {}

  ProviderOverride overrideWith(Build build) const {
    return this->overrideWithFactory(factoryFor(std::move(build)));
  }
  ProviderOverride overrideWithValue(T value) const {
    return overrideWith([value](Ref &) -> QCoro::Task<T> { co_return value; });
  }

private:
  static auto factoryFor(Build build) {
    return provider_detail::elementFactory<typename Base::Element>(
        [build](const ProviderKey &) { return std::make_shared<FutureNotifier<T>>(build); });
  }
};

template <class T, FamilyKey Arg>
class FutureProviderFamily : public provider_detail::FamilyBase<FutureProvider<T>, Arg> {
  using Base = provider_detail::FamilyBase<FutureProvider<T>, Arg>;

public:
  using Build = std::function<QCoro::Task<T>(Ref &, const Arg &)>;

  explicit FutureProviderFamily(Build build, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(build)), retention) {}
  ProviderOverride overrideWith(Build build) const {
    return this->overrideWithFactory(factoryFor(std::move(build)));
  }

private:
  static auto factoryFor(Build build) {
    return provider_detail::elementFactory<typename FutureProvider<T>::Element>(
        [build](const ProviderKey &key) {
          return std::make_shared<FutureNotifier<T>>(
              [build, arg = key.argAs<Arg>()](Ref &ref) { return build(ref, arg); });
        });
  }
};

namespace provider_detail {

// A provider of a notifier class N: Notifier<S> with NotifierElement, or AsyncNotifier<V> with
// AsyncNotifierElement. Both kinds differ only in the element that runs the notifier.
template <class E, class N> class ClassNotifierProvider : public ProviderHandle<E> {
  using Base = ProviderHandle<E>;

public:
  using Make = std::function<std::shared_ptr<N>()>;
  static constexpr bool exposesNotifier = true;

  explicit ClassNotifierProvider(Retention retention = Retention::keep)
      : ClassNotifierProvider([] { return std::make_shared<N>(); }, retention) {}
  explicit ClassNotifierProvider(Make make, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(make)), retention) {}
  ClassNotifierProvider(ProviderKey key, std::shared_ptr<const typename Base::Factory> factory,
                        Retention retention)
      : Base(std::move(key), std::move(factory), retention) {}

  // `make` may return a subclass of N (a fake).
  ProviderOverride overrideWith(Make make) const {
    return this->overrideWithFactory(factoryFor(std::move(make)));
  }

private:
  static auto factoryFor(Make make) {
    return elementFactory<E>([make](const ProviderKey &) { return make(); });
  }
};

// A family of P (a ClassNotifierProvider of N); N's build gets the key through `arg()`.
template <class P, class N, FamilyKey Arg>
class ClassNotifierProviderFamily : public FamilyBase<P, Arg> {
  using Base = FamilyBase<P, Arg>;

public:
  using Make = std::function<std::shared_ptr<N>()>;

  explicit ClassNotifierProviderFamily(Retention retention = Retention::keep)
      : ClassNotifierProviderFamily([] { return std::make_shared<N>(); }, retention) {}
  explicit ClassNotifierProviderFamily(Make make, Retention retention = Retention::keep)
      : Base(factoryFor(std::move(make)), retention) {}
  ProviderOverride overrideWith(Make make) const {
    return this->overrideWithFactory(factoryFor(std::move(make)));
  }

private:
  static auto factoryFor(Make make) {
    return elementFactory<typename P::Element>([make](const ProviderKey &key) {
      auto notifier = make();
      NotifierAccess::setArg(*notifier, key.argAs<Arg>());
      return notifier;
    });
  }
};

} // namespace provider_detail

// A notifier class N (deriving from Notifier<S>) with methods that change its state.
template <class N>
using NotifierProvider = provider_detail::ClassNotifierProvider<NotifierElement<N>, N>;

// N derives from FamilyNotifier<S, Arg>; its build gets the key.
template <class N, FamilyKey Arg>
using NotifierProviderFamily =
    provider_detail::ClassNotifierProviderFamily<NotifierProvider<N>, N, Arg>;

// An async notifier class N (deriving from AsyncNotifier<V>): a coroutine build and methods.
template <class N>
using AsyncNotifierProvider = provider_detail::ClassNotifierProvider<AsyncNotifierElement<N>, N>;

// N derives from FamilyAsyncNotifier<V, Arg>; its build gets the key.
template <class N, FamilyKey Arg>
using AsyncNotifierProviderFamily =
    provider_detail::ClassNotifierProviderFamily<AsyncNotifierProvider<N>, N, Arg>;

template <class P>
concept NotifierExposing = requires {
  requires P::exposesNotifier;
};

template <class P>
concept AsyncProvider = requires(typename P::Element &element) {
  element.nextSettle();
};

template <class P>
concept ProviderFamilyDescription = requires(const P &family) {
  family.definition();
};
