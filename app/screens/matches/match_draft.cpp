/*
 * Derives the form's checks and the request from the draft's fields on each call, so no count or
 * id set can go stale.
 */
#include "screens/matches/match_draft.h"

QSet<QString> MatchDraft::selectedPlayerIds() const {
  QSet<QString> ids;
  for (const std::optional<PlayerSearchResult> &player : players) {
    if (player) {
      ids.insert(player->userId);
    }
  }
  return ids;
}

int MatchDraft::totalSelected() const {
  int filled = 0;
  for (const std::optional<PlayerSearchResult> &player : players) {
    filled += player ? 1 : 0;
  }
  return filled;
}

bool MatchDraft::hasDuplicates() const {
  // Empty positions count on neither side: players X, X, Y and one empty position give 2 ids
  // against 3 filled, so true.
  return selectedPlayerIds().size() < totalSelected();
}

bool MatchDraft::canSave() const {
  return totalSelected() == 4 && selectedPlayerIds().size() >= 4 && (!schedule || slot);
}

MatchAdminInput MatchDraft::input() const {
  // Positions 0 and 1 go to pair A, 2 and 3 to pair B; an empty one gives an empty id.
  const auto idOf = [this](int position) {
    return players.at(position) ? players.at(position)->userId : QString();
  };
  MatchAdminInput match{.player1AUserId = idOf(0),
                        .player2AUserId = idOf(1),
                        .player1BUserId = idOf(2),
                        .player2BUserId = idOf(3)};
  // A slot left in the draft while schedule is off is not sent.
  if (schedule && slot) {
    match.courtId = courtId;
    match.startsAt = slot->startsAt;
    match.endsAt = slot->endsAt;
  }
  return match;
}
