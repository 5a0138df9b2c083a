#pragma once

#include <QList>
#include <QString>

// The sections of a tournament's page, in the order they stand.
enum class TournamentSection {
  banner,
  progress,
  details,
  story,
  scheduling,
  availablePlayers,
  registrations,
  announcements,
  matches,
  groups,
  bracket,
  americanoStandings,
  leagueStandings,
};

// The sections a tournament of that kind and status has: a closed one schedules and publishes
// nothing more, and each kind has the tables of its own play. The progress card is listed;
// it takes no room while the tournament has no matches.
QList<TournamentSection> tournamentSections(const QString &kind, const QString &status);
