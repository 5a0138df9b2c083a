/*
 * Rethrows a failure to sort it by type and give one text for it. RequestFailure is caught before
 * std::exception, its base, or the service's detail would not be looked up. The pointer must hold
 * an exception.
 */
#include "core/errors/detail_or_failure_text.h"

#include "core/errors/service_answer.h"
#include "core/http/request_failure.h"

namespace {

QString withoutExceptionPrefix(QString text) {
  const qsizetype at = text.indexOf(QStringLiteral("Exception: "));
  if (at >= 0) {
    // sizeof counts the closing zero, hence the minus one: 11 characters go.
    text.remove(at, qsizetype(sizeof("Exception: ") - 1));
  }
  return text;
}

} // namespace

// The service's own words when it gives them; else what the failure says of itself.
QString detailOrFailureText(const std::exception_ptr &failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &request) {
    const std::optional<QString> detail = serviceDetailText(failure);
    if (detail && !detail->isEmpty()) {
      return *detail;
    }
    return withoutExceptionPrefix(request.text());
  } catch (const std::exception &other) {
    return withoutExceptionPrefix(QString::fromUtf8(other.what()));
  } catch (...) {
    return QStringLiteral("Error desconocido");
  }
}
