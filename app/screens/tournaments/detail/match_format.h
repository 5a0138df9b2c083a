#pragma once

#include <QString>

struct TournamentMatchOut;
struct TournamentOut;

// How one match of a tournament is played, as the result sheet checks it: fixed when the sheet
// opens, from the tournament's kind and the sets format of the match's phase.
struct MatchFormat {
  QString kind;
  // 1, 3 or 5.
  int bestOf = 3;
  // The deciding third set of a best of 3 is a super tie-break.
  bool superTiebreak = false;
  // Games that win a normal set, 2 to 20.
  int setGames = 6;
  // Every set is played, whoever leads.
  bool playAllSets = false;
  // False: a set level at G-1 goes on until one pair leads by two (8-6, 9-7).
  bool tiebreak = true;
  // An americano whose settings leave a level match as it is (by time, or "leave_tied").
  bool tiesAllowed = false;

  // An americano: only the games, with no set rules.
  bool isFreeForm() const { return kind == u"americano"; }
  // The line at the top of the sheet: "Al mejor de 3 sets · a 6 con tie-break a 7".
  QString describe() const;

  friend bool operator==(const MatchFormat &, const MatchFormat &) = default;
};

// The format of `match`: the americano's fixed one, else the sets of its phase ("group_sets",
// the playoff's or the tournament's "round_sets" entry for its round, or their "sets").
MatchFormat resolveMatchFormat(const TournamentOut &tournament, const TournamentMatchOut &match);

// The phase name that keys a per-round format for a match label, as the form names the rounds
// of a draw of `drawSize`: "Semi-1" and "PO-Semi-2" "Semifinal", "PO-Final" "Final", "4tos-3"
// "Cuartos", "R64-1" "Treintaidosavos", "R128-1" in a draw of 128 "Ronda 1" (of 256 "Ronda 2"),
// "3P" and "PO-3P" "Tercer puesto". Empty for a label of no elimination round.
QString phaseNameOfLabel(const QString &label, int drawSize);
