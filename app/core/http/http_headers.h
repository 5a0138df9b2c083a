#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

// Header fields of a request or an answer. Names compare without regard to case, as HTTP
// wants; the order in which fields were first set is kept.
class HttpHeaders {
public:
  using Entry = std::pair<QString, QString>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Entry> entries);

  // Sets the field, replacing any field of the same name.
  void set(const QString &name, const QString &value);
  void remove(const QString &name);
  bool contains(const QString &name) const;
  // The field's value, or an empty text when it is absent.
  QString value(const QString &name) const;

  const QList<Entry> &entries() const { return entries_; }
  bool isEmpty() const { return entries_.isEmpty(); }
  qsizetype size() const { return entries_.size(); }

  friend bool operator==(const HttpHeaders &, const HttpHeaders &) = default;

private:
  qsizetype indexOf(const QString &name) const;

  QList<Entry> entries_;
};
