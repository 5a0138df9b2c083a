#pragma once

#include <QString>

#include <exception>

// The service's "detail" when the failure carries one; else what the failure says of itself.
QString detailOrFailureText(const std::exception_ptr &failure);
