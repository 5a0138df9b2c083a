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

// An answer to a write (anything but a read) that came back a success and could not be read:
// the service took the write, so what it changed is read again rather than written twice.
class UnreadableWriteAnswer : public FormatError {
public:
  explicit UnreadableWriteAnswer(const FormatError &unread) : FormatError(unread) {}
};
