#pragma once

#include "models/tournament_match_records.h"

#include <QList>

// How far a tournament's matches went: a match counts as played once it has a winner or a
// played time (sets alone do not).
struct MatchProgress {
  int total = 0;
  int played = 0;

  int pending() const { return total - played; }
  // 0 to 1; 0 without matches.
  double fraction() const { return total < 1 ? 0.0 : double(played) / total; }
  // Rounded to the nearest whole percent, halves up.
  int percent() const;
};
MatchProgress matchProgress(const QList<TournamentMatchOut> &matches);
