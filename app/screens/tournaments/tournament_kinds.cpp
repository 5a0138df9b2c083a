/*
 * Holds the table of tournament kinds and answers lookups by wire value. Label and icon both go
 * through findTournamentKind and fall back for an unknown kind, so a screen has something to show
 * for it. The display name is that label, except for a super N, whose name is built from its
 * settings.
 */
#include "screens/tournaments/tournament_kinds.h"

#include "screens/tournaments/settings_values.h"

namespace {

const QString trophyIcon = QStringLiteral("emoji_events");

} // namespace

// trophyIcon has to stay above this table, because file-level objects in one source file are
// initialised from top to bottom.
const QList<TournamentKindInfo> kTournamentKinds{
    {QStringLiteral("single_elimination"), QStringLiteral("Eliminación directa"),
     QStringLiteral("Perdés y quedás afuera. Rápido y competitivo."), trophyIcon},
    {QStringLiteral("groups_playoff"), QStringLiteral("Grupos + Eliminatoria"),
     QStringLiteral("Zonas primero, después llaves. Todos juegan varios partidos."),
     QStringLiteral("workspaces")},
    {QStringLiteral("americano"), QStringLiteral("Americano"),
     QStringLiteral("Jugadores sueltos que rotan compañeros y rivales. Social."),
     QStringLiteral("shuffle")},
    {QStringLiteral("league"), QStringLiteral("Liga"),
     QStringLiteral("Todos contra todos en varias fechas. Ranking acumulado."),
     QStringLiteral("calendar_month")},
    {QStringLiteral("super_n"), QStringLiteral("Super N"),
     QStringLiteral("N parejas fijas (Super 8, 10, 12). Todos contra todos, partidos cortos con "
                    "punto de oro."),
     QStringLiteral("stars")},
};

// The match is exact, and the entry comes back as a copy, so a caller can change it without
// touching the table.
std::optional<TournamentKindInfo> findTournamentKind(const QString &kind) {
  for (const TournamentKindInfo &info : kTournamentKinds) {
    if (info.value == kind) {
      return info;
    }
  }
  return std::nullopt;
}

QString tournamentKindLabel(const QString &kind) {
  const std::optional<TournamentKindInfo> info = findTournamentKind(kind);
  return info ? info->label : kind;
}

QString tournamentKindIcon(const QString &kind) {
  const std::optional<TournamentKindInfo> info = findTournamentKind(kind);
  return info ? info->icon : trophyIcon;
}

QString tournamentDisplayName(const QString &kind, const std::optional<QJsonObject> &settings) {
  if (kind != QStringLiteral("super_n")) {
    return tournamentKindLabel(kind);
  }
  // Missing settings count like a missing pairs count, and 0 or -2 end as "Super N" too.
  const std::optional<int> pairs =
      settings ? settings_values::integer(*settings, QStringLiteral("pairs_count")) : std::nullopt;
  if (pairs && *pairs > 0) {
    return QStringLiteral("Super ") + QString::number(*pairs);
  }
  return QStringLiteral("Super N");
}
