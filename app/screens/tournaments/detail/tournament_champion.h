#pragma once

#include "models/tournament_standing_records.h"

#include <QString>

#include <optional>

// The pair that won the bracket's final, by its name; none while the final has no winner.
std::optional<QString> bracketChampion(const BracketOut &bracket);

// The one pair (league) or player (americano) placed first in the final table; none while
// the table is empty or several share the first place.
std::optional<QString> leagueChampion(const LeagueStandingsOut &standings);
std::optional<QString> americanoChampion(const AmericanoStandingsOut &standings);
