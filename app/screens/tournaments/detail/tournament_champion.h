#pragma once

#include "models/tournament_standing_records.h"

#include <QString>

#include <optional>

// The pair that won the bracket's final, by its name; none while the final has no winner.
std::optional<QString> bracketChampion(const BracketOut &bracket);
