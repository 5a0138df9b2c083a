#pragma once

#include <QString>

#include <exception>
#include <optional>

// The service's "detail" when the failure is an answer of the service whose body is a JSON
// object with a "detail" text; none otherwise.
std::optional<QString> serviceDetailText(const std::exception_ptr &failure);
// The status of the service's answer, when the failure carries one.
std::optional<int> serviceStatus(const std::exception_ptr &failure);
// How the wizard words a failed write: the service's "detail" text; else, for any other
// failure of a request (also one that got no answer), `requestFallback`; else the failure's
// own text.
QString wizardFailureText(const std::exception_ptr &failure, const QString &requestFallback);
