#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The matches a tournament will have, worked out from its kind, format, entrants and settings
// before the service creates any of them. Each is named by its label, which the agenda writes
// on the court slot it reserves for the match and the service reads back: the labels' grammar
// is a contract with the service.
struct MatchSlot {
  QString label;
  // A later round has a larger number.
  int round = 0;
  // "ronda:{r}", "fecha:{r}", "grupos:f{f}" or "po:{round name}".
  QString phaseKey;
  // The group's letters, for a group-stage match.
  std::optional<QString> group;

  friend bool operator==(const MatchSlot &, const MatchSlot &) = default;
};

// In the order the automatic filling places them; the first one no slot carries is the next
// match to place.
QList<MatchSlot> generateMatchSlots(const QString &format, int entrants, const QString &kind,
                                    const std::optional<QJsonObject> &settings);

// How many entrants the agenda plans for: the tournament's maximum of pairs when it is set,
// otherwise its registered entrants that the service can place: distinct players for an
// americano, distinct pairs for every other kind (two registrations of one pair are one pair).
int expectedEntrants(const TournamentOut &tournament,
                     const QList<TournamentRegistrationOut> &registrations);

// The fewest entrants a kind needs before its matches are worked out: 4 players for an
// americano, 2 pairs for the rest.
int fewestEntrants(const QString &kind);

// Spreadsheet-column letters of a 0-based group index: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
QString groupLetter(int index);
// The smallest power of two that is at least n (0 and 1 give 1).
int nextPowerOfTwo(int n);
// A knockout round's name by its number of matches in a full draw: 1 "Final", 2 "Semi",
// 4 "4tos", 8 "8vos", 16 "16vos", otherwise "R" and twice the matches.
QString knockoutRoundName(int matches);
