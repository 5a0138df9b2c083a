#pragma once

#include <QJsonValue>
#include <QString>

#include <exception>
#include <optional>

// What the service answered to a request that failed, for the screens that word their
// failures themselves (the answer's "detail", a text of their own by status).
struct ServiceAnswer {
  int status = 0;
  // The body as decoded: JSON when the answer was JSON, else its text.
  QJsonValue body;
};

// Whether the failure is a failed request (answered or not), as opposed to any other failure.
bool isRequestFailure(const std::exception_ptr &failure);
// Whether the failure is a request that never reached the service or never came back: the
// connection failed, or the client's connect, send or receive time-out ran out.
bool isConnectionFailure(const std::exception_ptr &failure);
// The answer of a failed request, when the service answered.
std::optional<ServiceAnswer> serviceAnswerOf(const std::exception_ptr &failure);
// The service's "detail" when the failure is an answer of the service whose body is a JSON
// object with a "detail" text; none otherwise.
std::optional<QString> serviceDetailText(const std::exception_ptr &failure);
// The status of the service's answer, when the failure carries one.
std::optional<int> serviceStatus(const std::exception_ptr &failure);
// What a write came to, as far as the panel can tell from its failure.
enum class WriteOutcome {
  // It succeeded: the service answered and the answer was read.
  taken,
  // The service refused it, or it never reached the service.
  notTaken,
  // The service, or a gateway in front of it, may have carried it out: the request went out
  // (or may have) and no usable answer came back. A connection dropped after sending, a
  // time-out while waiting, any 5xx (a gateway's 502 or 504 comes after the service may have
  // done the work), a success whose body could not be read, an answer over the size cap.
  maybeTaken,
};
// The outcome of a write that ended with `failure` (none: it was taken). A read, a refused
// connection, an unknown host and any answer below 500 are not taken.
WriteOutcome writeOutcomeOf(const std::exception_ptr &failure);
// Whether a failed write may still have been carried out, so that the screen reads again what
// the write touched before offering it again.
bool answerMayHaveBeenTaken(const std::exception_ptr &failure);
