#pragma once

#include "models/tournament_records.h"
#include "models/tournament_story_records.h"

#include <QString>

// The words of the story's audience, from the tournament's own categories and gender.

// "todas las categorías" for 1 to 10, "categoría 5" for one, "categorías 4 a 6" otherwise.
QString storyCategoryRangeLabel(int minLevel, int maxLevel);
// Whom the service shows the story to by itself: "Solo varones · categorías 4 a 6".
QString storyAutoAudienceSummary(const TournamentOut &tournament);

// Which categories a chosen audience takes: a range needs both of its ends.
enum class StoryCategoryChoice { tournament, all, range };
StoryCategoryChoice storyCategoryChoice(const TournamentStoryOut &story);
