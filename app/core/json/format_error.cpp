/*
 * Composes the what() text, such as ClubOut: "id" is missing, leaving out an empty key, and keeps
 * record and key readable beside it.
 */
#include "core/json/format_error.h"

namespace {

QString describe(const QString &record, const QString &key, const QString &problem) {
  if (key.isEmpty()) {
    return record + QStringLiteral(": ") + problem;
  }
  return record + QStringLiteral(": \"") + key + QStringLiteral("\" ") + problem;
}

} // namespace

FormatError::FormatError(const QString &record, const QString &key, const QString &problem)
    : std::runtime_error(describe(record, key, problem).toStdString()), record_(record), key_(key) {
}
