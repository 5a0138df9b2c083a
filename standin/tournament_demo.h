#pragma once

#include "standin_state.h"

#include <QString>

// One tournament of each kind, with registrations: a groups tournament of 16 pairs waiting to
// be drawn, with its group windows and court slots; a league, an americano and an elimination
// under way with some results; a super 8 in draft.
void seedTournaments(StandinState &state, const QString &clubId, const QString &adminId);
