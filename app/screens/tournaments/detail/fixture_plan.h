#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QList>
#include <QString>

#include <optional>

// The fixture a tournament shows before it has matches: the court slots the agenda labelled,
// grouped by round, group and matchday, and the step that turns the registered entrants into
// matches.

// The title of the group a round label belongs to: "GA-F2-P1" "Grupo A · Fecha 2",
// "V-Fecha1-P4" "Fecha 1 · vuelta", "R5-P2" "Ronda 5", "PO-Semi-2" "Playoff · Semifinales",
// "3P" "3er puesto"; another label without its trailing "- P3".
QString fixtureGroupTitle(const QString &label);

struct FixtureGroup {
  QString title;
  QList<TournamentSlotOut> courtSlots;

  // "1 partido", "3 partidos".
  QString countLabel() const;
};

// The slots that carry a label, earliest first, grouped by title; groups come in the order of
// their first slot.
QList<FixtureGroup> fixtureGroups(const QList<TournamentSlotOut> &courtSlots);

// What the fixture offers for the tournament's registrations.
struct FixtureStage {
  // Players registered with an account, and distinct pairs registered.
  int registeredPlayers = 0;
  int registeredPairs = 0;
  // "Generar partidos": an americano of four players, or a league, a super N or an elimination
  // of two pairs, whose matches the service draws.
  bool generateMatches = false;
  // "Armar grupos" of a groups and playoff tournament, or "Rearmar grupos" when `regroup`.
  bool buildGroups = false;
  bool regroup = false;
  // The pairs chose group windows, which the groups follow.
  bool hasWindows = false;
};
FixtureStage fixtureStage(const TournamentOut &tournament,
                          const QList<TournamentRegistrationOut> &registrations);

// A pair of a fixture line: its label, else "Pareja " and its number, else "Por definir".
QString fixturePairText(const std::optional<int> &number, const std::optional<QString> &label);

// "14/03 18:30-20:00", in local time.
QString fixtureTimeText(const QDateTime &startsAt, const QDateTime &endsAt);
