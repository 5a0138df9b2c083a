#pragma once

#include <QString>

#include <stdexcept>

// A service answer that does not have the shape a record expects. Kept apart from the HTTP
// client's failures: the request itself went through, what came back is unusable.
class FormatError : public std::runtime_error {
public:
  // `record` is the record being read ("ClubOut", or "answer" for the body itself), `key` the
  // JSON key at fault (empty when the whole value is at fault).
  FormatError(const QString &record, const QString &key, const QString &problem);

  QString record() const { return record_; }
  QString key() const { return key_; }
  QString message() const { return QString::fromUtf8(what()); }

private:
  QString record_;
  QString key_;
};
