#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>

// The text of a failure as screens show it (the exception's own message).
QString asyncErrorText(std::exception_ptr error);

// The state of an asynchronous provider: loading, data or error. While it reloads after an
// invalidation it keeps the previous data (isRefreshing), and an error after a reload keeps
// it too, so screens can go on showing what they had.
template <class T> class AsyncValue {
public:
  using ValueType = T;

  static AsyncValue loading() { return AsyncValue(Status::loading); }
  static AsyncValue data(T value) {
    AsyncValue result(Status::data);
    result.value_.emplace(std::move(value));
    return result;
  }
  static AsyncValue failure(std::exception_ptr error) {
    AsyncValue result(Status::error);
    result.error_ = error;
    result.errorText_ = asyncErrorText(error);
    return result;
  }

  // This loading or error state, carrying the data of `previous` when it had any.
  AsyncValue withPrevious(const AsyncValue &previous) const {
    AsyncValue result = *this;
    if (status_ != Status::data && previous.value_) {
      result.value_ = previous.value_;
    }
    return result;
  }

  bool isLoading() const { return status_ == Status::loading; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return status_ == Status::error; }
  // Loading again with the previous data still at hand.
  bool isRefreshing() const { return isLoading() && hasValue(); }

  // The data (current or kept from before), or null.
  const T *valueOrNull() const { return value_ ? &*value_ : nullptr; }
  T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  // The data; rethrows the error when there is none, and throws while loading without data.
  const T &requireValue() const {
    if (value_) {
      return *value_;
    }
    if (error_) {
      std::rethrow_exception(error_);
    }
    throw std::logic_error("AsyncValue has no value yet");
  }

  std::exception_ptr error() const { return error_; }
  QString errorText() const { return errorText_; }

  friend bool operator==(const AsyncValue &a,
                         const AsyncValue &b) requires std::equality_comparable<T> {
    return a.status_ == b.status_ && a.value_ == b.value_ && a.error_ == b.error_;
  }

private:
  enum class Status { loading, data, error };
  explicit AsyncValue(Status status) : status_(status) {}

  Status status_;
  std::optional<T> value_;
  std::exception_ptr error_;
  QString errorText_;
};
