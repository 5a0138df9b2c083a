/*
 * Reads trimmed text as an int, accepting it only when toInt consumes all of it.
 */
#include "core/format/number_input.h"

std::optional<int> parseWholeNumber(const QString &text) {
  bool whole = false;
  const int number = text.trimmed().toInt(&whole);
  return whole ? std::optional<int>(number) : std::nullopt;
}
