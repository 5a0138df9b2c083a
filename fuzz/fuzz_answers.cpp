// Feeds arbitrary bytes through the client's decoding of an answer, as a success and as a
// failure under several content types, then through the error texts a user sees and the
// failure's text form that a log shows. Decoding a success may only succeed or throw
// FormatError; the error text never fails and is never empty; the text form never shows the
// token the request carried, whatever the answer echoes.

#include "core/errors/error_message.h"
#include "core/http/answer_decoding.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString token = QStringLiteral("tok.fuzz.5b1e0c9d");

const char *const contentTypes[] = {
    "application/json",
    "application/problem+json; charset=utf-8",
    "text/plain; charset=utf-8",
    "",
};

const int statuses[] = {200, 201, 204, 400, 401, 403, 404, 409, 422, 500, 503};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first byte chooses the content type and the status; the rest is the body.
  const std::uint8_t choice = data[0];
  HttpResponse response;
  response.statusCode = statuses[(choice >> 2) % std::size(statuses)];
  response.headers.set(QStringLiteral("Content-Type"),
                       QString::fromLatin1(contentTypes[choice % std::size(contentTypes)]));
  response.raw = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

  for (const ResponseType type : {ResponseType::json, ResponseType::text, ResponseType::bytes}) {
    try {
      (void)decodeSuccessBody(response, type);
    } catch (const FormatError &) {
    }
  }

  response.data = decodeFailureBody(response);
  HttpRequest request;
  request.method = QStringLiteral("POST");
  request.path = QStringLiteral("/auth/refresh");
  request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
  request.body = QJsonObject{{QStringLiteral("refresh_token"), token}};
  const RequestFailure failure(RequestFailure::Kind::badResponse, request, response,
                               QStringLiteral("status %1").arg(response.statusCode));
  if (failure.text().contains(token)) {
    __builtin_trap();
  }
  for (const std::optional<QString> &fallback :
       {std::optional<QString>(), std::optional<QString>(QStringLiteral("No se pudo."))}) {
    if (extractErrorMessage(failure, fallback).isEmpty()) {
      __builtin_trap();
    }
  }
  return 0;
}
