/*
 * Tallies the whole match list in one pass and rounds only the final share: 2 played of 3 gives
 * 67.
 */
#include "screens/tournaments/detail/match_progress.h"

#include <cmath>

int MatchProgress::percent() const {
  return int(std::lround(fraction() * 100));
}

MatchProgress matchProgress(const QList<TournamentMatchOut> &matches) {
  MatchProgress progress;
  progress.total = int(matches.size());
  for (const TournamentMatchOut &match : matches) {
    if (match.winnerPairId || match.playedAt) {
      ++progress.played;
    }
  }
  return progress;
}
