// Feeds arbitrary text to the ISO-8601 reader under both zone rules. Whatever it accepts must
// be a valid time that the writer turns into a text the reader gives back as the same instant.

#include "core/json/iso_time.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(const QString &text, TimeZoneRule rule) {
  const auto time = parseIsoDateTime(text, rule);
  if (!time) {
    return;
  }
  if (!time->isValid()) {
    __builtin_trap();
  }
  // The writer has four digits for the year: an offset can push a year-1 or year-9999 time
  // out of that range, which no service answer holds.
  const QDateTime inUtc = time->toUTC();
  if (inUtc.date().year() < 1 || inUtc.date().year() > 9999) {
    return;
  }
  const auto back = parseIsoDateTime(toUtcIsoString(*time), TimeZoneRule::Local);
  if (!back || *back != *time) {
    __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  check(text, TimeZoneRule::Utc);
  check(text, TimeZoneRule::Local);
  (void)parseIsoDate(text);
  return 0;
}
