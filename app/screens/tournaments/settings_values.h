#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// Typed reads of the free-form settings a tournament carries. Each key holds one JSON type; a
// value of another type reads as absent, so an editor falls back to its own value for the key
// instead of guessing at a conversion ("10" is not a pairs count, 4.5 is not a draw).
namespace settings_values {

// A JSON number without a fraction that fits an int.
std::optional<int> integer(const QJsonObject &settings, const QString &key);
std::optional<bool> flag(const QJsonObject &settings, const QString &key);
std::optional<QString> text(const QJsonObject &settings, const QString &key);
std::optional<QJsonObject> object(const QJsonObject &settings, const QString &key);
// A list of texts; a list holding anything else reads as absent.
std::optional<QStringList> texts(const QJsonObject &settings, const QString &key);

} // namespace settings_values
