#pragma once

#include "models/court_records.h"
#include "models/player_records.h"
#include "repositories/matches_repository.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>

// What the match creation form holds: four positions, players 1 and 2 of pair A and players 3
// and 4 of pair B, and the court time when it is scheduled.
struct MatchDraft {
  std::array<std::optional<PlayerSearchResult>, 4> players{};
  bool schedule = false;
  std::optional<QString> courtId{};
  std::optional<CourtSlotOut> slot{};

  // The ids of the filled positions; a repeated one counts once.
  QSet<QString> selectedPlayerIds() const;
  int totalSelected() const;
  bool hasDuplicates() const;
  // Four different players and, when scheduled, a chosen slot.
  bool canSave() const;
  // What is sent for a draft that can be saved: the court time only when scheduled.
  MatchAdminInput input() const;
};
