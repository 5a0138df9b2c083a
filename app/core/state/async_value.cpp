#include "core/state/async_value.h"

#include "core/errors/app_error_screen.h"

QString asyncErrorText(std::exception_ptr error) {
  return describeException(error);
}
