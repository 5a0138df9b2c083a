#include "core/errors/service_answer.h"

#include "core/http/request_failure.h"

bool isRequestFailure(const std::exception_ptr &failure) {
  if (!failure) {
    return false;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &) {
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<ServiceAnswer> serviceAnswerOf(const std::exception_ptr &failure) {
  if (!failure) {
    return std::nullopt;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &request) {
    if (request.response()) {
      return ServiceAnswer{request.response()->statusCode, request.response()->data};
    }
    return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}
