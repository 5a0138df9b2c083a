#pragma once

#include "models/tournament_match_records.h"

#include <QHash>
#include <QString>

#include <optional>

// The texts of a match of the list, from the match and, where it has none of its own, the
// court slot it was placed in.

// "14/03 18:30-20:00" in local time, or "Horario pendiente".
QString matchTimeText(const TournamentMatchOut &match,
                      const std::optional<TournamentSlotOut> &slot);
// The match's own court, else the slot's ("Cancha" when the club has no such court), else
// "Cancha por asignar".
QString matchCourtText(const TournamentMatchOut &match,
                       const std::optional<TournamentSlotOut> &slot,
                       const QHash<QString, QString> &courtNames);
// "6-4  3-6  10-8"; a set without one of its sides is "-"; empty without sets.
QString matchSetsText(const TournamentMatchOut &match);
// "Ronda 2".
QString roundTitle(int round);
