#pragma once

#include <QString>

#include <exception>
#include <optional>

// The short Spanish text that a screen shows for a failed action: the service's own
// explanation when its answer carries one, else a fixed text by status or by kind of failure,
// else `fallback`, else the failure's own text. It never fails.
//
// A "detail" list whose first item is an object gives that object as compact JSON
// ({"loc":["body","name"],"msg":"Field required"}).
QString extractErrorMessage(const std::exception &failure,
                            const std::optional<QString> &fallback = std::nullopt);
// For failures caught with catch (...) or held by an async value.
QString extractErrorMessage(std::exception_ptr failure,
                            const std::optional<QString> &fallback = std::nullopt);
