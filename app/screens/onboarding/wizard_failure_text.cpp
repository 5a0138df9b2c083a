/*
 * Tries the service's own words first, so a failure that carries them never gets the more general
 * requestFallback.
 */
#include "screens/onboarding/wizard_failure_text.h"

#include "core/errors/exception_text.h"

QString wizardFailureText(const std::exception_ptr &failure, const QString &requestFallback) {
  if (const std::optional<QString> detail = serviceDetailText(failure)) {
    return *detail;
  }
  if (isRequestFailure(failure)) {
    return requestFallback;
  }
  return describeException(failure);
}
