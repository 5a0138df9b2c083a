#pragma once

#include <QString>

#include <optional>

// A whole number typed in a field (a quantity, minutes, a port), blanks around it ignored; none
// when the text is not one: empty, a letter, a decimal, or too large for an int. Every typed
// count of the screens is read here, as every typed amount is read by the money helpers.
std::optional<int> parseWholeNumber(const QString &text);
