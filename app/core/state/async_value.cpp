/*
 * Keeps the exception formatting out of the AsyncValue template's header.
 */
#include "core/state/async_value.h"

#include "core/errors/exception_text.h"

QString asyncErrorText(std::exception_ptr error) {
  return describeException(error);
}
