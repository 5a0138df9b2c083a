#pragma once

#include "core/errors/service_answer.h"

#include <QString>

#include <exception>
#include <optional>

// How the wizard words a failed write: the service's "detail" text; else, for any other
// failure of a request (also one that got no answer), `requestFallback`; else the failure's
// own text.
QString wizardFailureText(const std::exception_ptr &failure, const QString &requestFallback);
