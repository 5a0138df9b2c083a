#pragma once

#include "models/player_records.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct QuickTournamentInput;

// A tournament built in one step from its pairs, to load the results of one already played.
namespace quick_create {

inline constexpr int fewestPairs = 2;
inline constexpr int mostPairs = 32;

// One place of a pair: an app user from the directory, or else a name typed at the desk.
struct Place {
  std::optional<PlayerDirectoryItem> user{};
  QString name{};

  bool filled() const { return user.has_value() || !name.trimmed().isEmpty(); }
  friend bool operator==(const Place &, const Place &) = default;
};

struct Pair {
  Place first{};
  Place second{};
  friend bool operator==(const Pair &, const Pair &) = default;
};

// The smallest power of two from 2 that holds the pairs.
int drawSizeFor(int pairs);
// The kind's defaults with the draw or the number of pairs the pairs ask for.
QJsonObject settingsForKind(const QString &kind, int pairs);
// Empty pairs added at the end, or the last ones dropped.
QList<Pair> resized(const QList<Pair> &pairs, int count);
// The first problem, in the order the person reads the form, or none.
std::optional<QString> problemWith(const QString &name, const QList<Pair> &pairs);
QuickTournamentInput inputFor(const QString &name, const QString &kind, const QList<Pair> &pairs);
// The service's "detail" text inside a failure's text, or the whole text.
QString extractError(const QString &text);

} // namespace quick_create
