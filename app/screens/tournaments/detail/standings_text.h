#pragma once

#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The texts of the groups, tables and bracket of a tournament's page.

// A name the service did not give: the first six characters of the id, "-" without either.
QString shortName(const std::optional<QString> &label, const std::optional<QString> &id);
// "1 pareja", "11 parejas".
QString pairsCountText(qsizetype count);
// The group's windows that the settings know, in the group's order: "sáb 14 · 09:00–13:00",
// joined by " o "; empty when none is known.
QString groupWindowsText(const QStringList &windowIds, const QHash<QString, GroupWindow> &windows);
// Whether a group card opens unfolded: up to ten pairs.
bool groupStartsOpen(qsizetype rows);
// The warning of a bracket whose first round has fewer slots than its draw needs; empty when
// it has all of them or nothing says how many it needs.
QString bracketWarning(const BracketOut &bracket);
// One side of a bracket match: its label, "—" for the missing side of a bye, "Pareja " and the
// number, "Por definir", or the id's first six characters.
QString bracketPairText(const std::optional<QString> &label, const std::optional<QString> &id,
                        const std::optional<int> &number, bool isBye);
// "14/03 18:30 · Cancha 1", the parts there are; empty with neither.
QString bracketScheduleText(const BracketSlotOut &slot);
// A bracket match opens its result only with both pairs and a match behind it.
bool bracketSlotOpensResult(const BracketSlotOut &slot);
