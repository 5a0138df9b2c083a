#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One of the five formats a tournament can have, as every screen that names a kind shows it.
struct TournamentKindInfo {
  // The wire value ("single_elimination").
  QString value;
  QString label;
  QString description;
  // A Material icon name.
  QString icon;
};

// The five kinds, in the order screens list them.
extern const QList<TournamentKindInfo> kTournamentKinds;

std::optional<TournamentKindInfo> findTournamentKind(const QString &kind);
// The kind's label, or the kind text itself for a kind the table lacks ("round_robin").
QString tournamentKindLabel(const QString &kind);
// The kind's icon, or the trophy for a kind the table lacks.
QString tournamentKindIcon(const QString &kind);
// How a tournament's format is named: "Super 10" for a super N of ten pairs, "Super N" while
// its pairs count is not a whole number above 0, the kind's label otherwise.
QString tournamentDisplayName(const QString &kind, const std::optional<QJsonObject> &settings);
