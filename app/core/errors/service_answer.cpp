/*
 * Sorts a held exception by rethrowing it inside a local try and matching its type, since an
 * exception_ptr gives no direct access to what it holds. serviceAnswerOf takes status and body out
 * of a RequestFailure, and serviceDetailText and serviceStatus build on it, so both give nothing
 * for a null pointer, another kind of failure or an unanswered request. writeOutcomeOf does its
 * own matching, because it also weighs the method and the kind of failure.
 */
#include "core/errors/service_answer.h"

#include "core/http/request_failure.h"
#include "core/json/format_error.h"

#include <QJsonObject>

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

bool isConnectionFailure(const std::exception_ptr &failure) {
  if (!failure) {
    return false;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &request) {
    using Kind = RequestFailure::Kind;
    switch (request.kind()) {
    case Kind::connectionError:
    case Kind::connectionTimeout:
    case Kind::receiveTimeout:
    case Kind::sendTimeout:
      return true;
    default:
      return false;
    }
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

std::optional<QString> serviceDetailText(const std::exception_ptr &failure) {
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  // A body that is plain text or a list stops here, because toObject() would turn it into an empty
  // object.
  if (!answer || !answer->body.isObject()) {
    return std::nullopt;
  }
  const QJsonValue detail = answer->body.toObject().value(QStringLiteral("detail"));
  // A missing key reads as an undefined value, which fails this test too; an empty text passes and
  // is returned as present.
  if (!detail.isString()) {
    return std::nullopt;
  }
  return detail.toString();
}

std::optional<int> serviceStatus(const std::exception_ptr &failure) {
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  return answer ? std::optional<int>(answer->status) : std::nullopt;
}

WriteOutcome writeOutcomeOf(const std::exception_ptr &failure) {
  if (!failure) {
    return WriteOutcome::taken;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &request) {
    const QString method = request.request().method.toUpper();
    // A read changes nothing on the service, so even one that timed out is settled here, before
    // its kind is looked at.
    if (method == u"GET" || method == u"HEAD") {
      return WriteOutcome::notTaken;
    }
    // Must come before the status test: an oversized answer with a status below 500 would
    // otherwise count as notTaken.
    if (request.kind() == RequestFailure::Kind::answerTooLarge) {
      return WriteOutcome::maybeTaken;
    }
    if (const std::optional<HttpResponse> &response = request.response()) {
      return response->statusCode >= 500 ? WriteOutcome::maybeTaken : WriteOutcome::notTaken;
    }
    // Reached only when no answer came back, so the kind of failure alone has to tell whether the
    // write may have gone out.
    switch (request.kind()) {
    case RequestFailure::Kind::sendTimeout:
    case RequestFailure::Kind::receiveTimeout:
      return WriteOutcome::maybeTaken;
    case RequestFailure::Kind::connectionError:
      // Nothing reached a service that refused the connection or was never found.
      return request.message() != u"ConnectionRefusedError" &&
                     request.message() != u"HostNotFoundError"
                 ? WriteOutcome::maybeTaken
                 : WriteOutcome::notTaken;
    default:
      return WriteOutcome::notTaken;
    }
  } catch (const UnreadableWriteAnswer &) {
    return WriteOutcome::maybeTaken;
  } catch (...) {
    return WriteOutcome::notTaken;
  }
}

bool answerMayHaveBeenTaken(const std::exception_ptr &failure) {
  return writeOutcomeOf(failure) == WriteOutcome::maybeTaken;
}
