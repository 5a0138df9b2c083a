#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"
#include "models/player_records.h"
#include "models/tab_records.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/common/consumo_target.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Who is at the club right now, for the walk-in charge: people of the day's bookings and of
// the live tournaments' matches that play now, are about to or have just finished.

// One person at the club.
struct PresentPlayer {
  QString name{};
  // The court (or tournament) and when: "Cancha 1 · 18:00–19:30", "Torneo · Cancha 2".
  QString placeText{};
  QDateTime startTime{};
  bool onCourt = false;
  // Only people of a booking can be registered players.
  std::optional<QString> userId{};
  std::optional<QString> bookingId{};
  std::optional<QString> tournamentId{};

  friend bool operator==(const PresentPlayer &, const PresentPlayer &) = default;
};

// What the presence is worked out from; lists still loading or failed are empty.
struct PresenceSources {
  QList<BookingOut> bookings{};
  QList<CourtOut> activeCourts{};
  // Only the live ones are read, each with the matches of matchesByTournament.
  QList<TournamentOut> tournaments{};
  QHash<QString, QList<TournamentMatchOut>> matchesByTournament{};
};

// From 45 minutes before now to 60 after, each person once (by user id, else by name in any
// case), people on court first and then by start.
QList<PresentPlayer> presentPlayersNear(const PresenceSources &sources, const QDateTime &now);

// A person's open tab: a registered player's own, or a walk-in's tab of the same booking under
// the same name (ignoring case and outer spaces).
std::optional<TabSummaryOut> tabFor(const PresentPlayer &person, const QList<TabSummaryOut> &open,
                                    const QHash<QString, TabSummaryOut> &openByUser);

// The court's or the tournament's name: the place up to its first " · ".
QString placeNote(const PresentPlayer &person);

// The answers of the walk-in dialog, by what was chosen.
ConsumoTarget newTabTarget(const QString &typedName);
ConsumoTarget searchedPlayerTarget(const PlayerSearchResult &player);
ConsumoTarget openTabTarget(const TabSummaryOut &tab);
ConsumoTarget presentPlayerTarget(const PresentPlayer &person,
                                  const std::optional<TabSummaryOut> &tab);
