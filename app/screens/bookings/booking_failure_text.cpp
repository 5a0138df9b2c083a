/*
 * Chooses the text for a failed request by testing what the service sent, from no usable answer
 * through each JSON type that "detail" can have.
 */
#include "screens/bookings/booking_failure_text.h"

#include "core/errors/service_answer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

std::optional<QString> requestFailureText(const std::exception_ptr &failure,
                                          const QString &fallback) {
  if (!isRequestFailure(failure)) {
    return std::nullopt;
  }
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  if (!answer || !answer->body.isObject()) {
    return fallback;
  }
  const QJsonValue detail = answer->body.toObject().value(QStringLiteral("detail"));
  if (detail.isString()) {
    return detail.toString();
  }
  if (detail.isArray()) {
    return QString::fromUtf8(QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact));
  }
  if (detail.isObject()) {
    return QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
  }
  if (detail.isUndefined() || detail.isNull()) {
    return fallback;
  }
  // What is left here is a number or a boolean, so a detail of 422 becomes the text "422".
  return detail.toVariant().toString();
}
