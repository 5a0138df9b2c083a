#pragma once

#include <QHashFunctions>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

// Identity of one provider (or one member of a family) inside a container: the address of its
// definition plus, for a family member, its key. Equal keys of one family are one provider.

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// The hash of a family key: qHash where Qt or the key's own header defines one (texts, ints,
// dates, small structs), std::hash otherwise; optionals hash their value or a fixed mark.
template <class T> std::size_t familyKeyHash(const T &value) {
  if constexpr (IsOptional<T>::value) {
    return value ? familyKeyHash(*value) * 31u + 1u : std::size_t(0x5bd1e995);
  } else if constexpr (requires { qHash(value, std::size_t(0)); }) {
    return qHash(value, std::size_t(0));
  } else {
    return std::hash<T>{}(value);
  }
}

template <class T>
concept FamilyKey = std::copy_constructible<T> && std::equality_comparable<T> &&
    requires(const T &value) {
  familyKeyHash(value);
};

class FamilyArgBase {
public:
  explicit FamilyArgBase(std::size_t hash) : hash_(hash) {}
  virtual ~FamilyArgBase() = default;
  std::size_t hash() const { return hash_; }
  // Only called for two keys of the same family, hence of the same type.
  virtual bool equals(const FamilyArgBase &other) const = 0;

private:
  std::size_t hash_;
};

template <FamilyKey Arg> class FamilyArg final : public FamilyArgBase {
public:
  explicit FamilyArg(Arg value) : FamilyArgBase(familyKeyHash(value)), value_(std::move(value)) {}
  const Arg &value() const { return value_; }
  bool equals(const FamilyArgBase &other) const override {
    return value_ == static_cast<const FamilyArg &>(other).value_;
  }

private:
  Arg value_;
};

struct ProviderKey {
  const void *definition = nullptr;
  std::shared_ptr<const FamilyArgBase> arg;

  template <class Arg> const Arg &argAs() const {
    return static_cast<const FamilyArg<Arg> &>(*arg).value();
  }

  friend bool operator==(const ProviderKey &a, const ProviderKey &b) {
    if (a.definition != b.definition) {
      return false;
    }
    if (!a.arg || !b.arg) {
      return !a.arg && !b.arg;
    }
    return a.arg == b.arg || a.arg->equals(*b.arg);
  }
};

struct ProviderKeyHash {
  std::size_t operator()(const ProviderKey &key) const {
    const std::size_t base = std::hash<const void *>{}(key.definition);
    return key.arg ? base ^ (key.arg->hash() + 0x9e3779b9u + (base << 6) + (base >> 2)) : base;
  }
};
