#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Strict reading of a JSON request body. Every mismatch throws HttpError 422 with a Spanish
// "detail" naming the key, so a malformed body never reaches the store.
class BodyReader {
public:
  explicit BodyReader(const QJsonValue &body);

  const QJsonObject &object() const { return object_; }
  bool has(const QString &key) const;
  // Present, even when null.
  bool contains(const QString &key) const { return object_.contains(key); }

  QString requiredText(const QString &key) const;
  // Required and not blank once trimmed; the value itself comes back untrimmed.
  QString requiredFilledText(const QString &key) const;
  std::optional<QString> optionalText(const QString &key) const;
  bool requiredBool(const QString &key) const;
  std::optional<bool> optionalBool(const QString &key) const;
  qint64 requiredInteger(const QString &key) const;
  std::optional<qint64> optionalInteger(const QString &key) const;
  QJsonArray requiredArray(const QString &key) const;

  // A text value as JSON: the text, or null when absent or null.
  QJsonValue textOrNull(const QString &key) const;

private:
  QJsonValue present(const QString &key) const;
  [[noreturn]] void wrongType(const QString &key, const QString &expected) const;

  QJsonObject object_;
};

bool isJsonInteger(const QJsonValue &value);
