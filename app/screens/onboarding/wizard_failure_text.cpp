#include "screens/onboarding/wizard_failure_text.h"

#include "core/errors/exception_text.h"
#include "core/errors/service_answer.h"

#include <QJsonObject>

std::optional<QString> serviceDetailText(const std::exception_ptr &failure) {
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  if (!answer || !answer->body.isObject()) {
    return std::nullopt;
  }
  const QJsonValue detail = answer->body.toObject().value(QStringLiteral("detail"));
  if (!detail.isString()) {
    return std::nullopt;
  }
  return detail.toString();
}

std::optional<int> serviceStatus(const std::exception_ptr &failure) {
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  return answer ? std::optional<int>(answer->status) : std::nullopt;
}

QString wizardFailureText(const std::exception_ptr &failure, const QString &requestFallback) {
  if (const std::optional<QString> detail = serviceDetailText(failure)) {
    return *detail;
  }
  if (isRequestFailure(failure)) {
    return requestFallback;
  }
  return describeException(failure);
}
