#pragma once

#include <QString>

#include <exception>
#include <optional>

// The service's "detail" as text (a list or an object in its JSON form), when its answer is
// an object that has one; else `fallback`. Failures that are no answer of the service get
// none, so the caller shows the failure's own text.
std::optional<QString> requestFailureText(const std::exception_ptr &failure,
                                          const QString &fallback);
