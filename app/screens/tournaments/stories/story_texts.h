#pragma once

#include "models/tournament_records.h"

#include <QDate>
#include <QMap>
#include <QString>

// The texts a story starts with, by zone key, taken from the tournament; one set for every
// design, so that what the person edits survives a change of design.
using StoryTexts = QMap<QString, QString>;

// The fifteen keys filled; "club_name" and "club_location" start empty, for the club's record
// to fill. `today` gives the year of a tournament without a start.
StoryTexts defaultStoryTexts(const TournamentOut &tournament, const QDate &today);

// "15 al 17 feb." across days, "15 feb." on one day, empty without a start (local time).
QString storyDatesText(const TournamentOut &tournament);
// "Suma 9" for a sum of categories, "5ta" for one, "4ta a 6ta" for a range.
QString storyCategoriesText(const TournamentOut &tournament);
// What the tournament gives as its first prize (the lowest placement), as staff wrote it;
// empty when it has none. The entry fee is no prize and is never shown as one.
QString storyPrizeText(const TournamentOut &tournament);
