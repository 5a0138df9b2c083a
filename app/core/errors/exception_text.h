#pragma once

#include <QString>

#include <exception>

// The technical text of a thrown value, for logs and the error panel: what() of a standard
// exception, a thrown QString as it is, else a fixed text. Never shown as a person's message
// for a failed action (see extractErrorMessage).
QString describeException(std::exception_ptr error);
