/*
 * Puts a time limit on a secure-store read by handing it to withinTime, together with a maker of
 * the timeout error.
 */
#include "providers/bounded_store_read.h"

#include "core/ui/time_limit.h"

#include <exception>
#include <utility>

QCoro::Task<std::optional<QString>> readWithin(QCoro::Task<std::optional<QString>> read,
                                               std::chrono::milliseconds limit) {
  return withinTime<std::optional<QString>>(std::move(read), limit, [] {
    return std::make_exception_ptr(SecureStorageTimeout("the secure store gave no answer in time"));
  });
}
