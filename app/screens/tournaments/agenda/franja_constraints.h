#pragma once

#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/agenda/auto_fill_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The time windows the pairs chose for the group phase, as the automatic filling keeps them:
// one constraint per pending group match, what the sheet warns about, and one line per group.

// Whether the tournament has franjas to keep, and so needs its groups, matches and
// registrations read.
bool hasFranjas(const TournamentOut &tournament);

// What was read for them; a failed read of the matches or registrations is an empty list.
struct FranjaSources {
  bool groupsFailed = false;
  std::optional<GroupsOut> groups;
  QList<TournamentMatchOut> matches;
  QList<TournamentRegistrationOut> registrations;
};

struct FranjaSetup {
  // None when the franjas cannot be kept (or there are none); an empty map keeps the group
  // phases out of the sheet all the same.
  std::optional<FranjaConstraints> constraints;
  std::optional<QString> notice;
  QStringList summaries;
};

FranjaSetup buildFranjaConstraints(const TournamentOut &tournament, const QList<MatchSlot> &pending,
                                   const FranjaSources &sources);
