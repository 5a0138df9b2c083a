#pragma once

#include <QString>
#include <QStringList>

// The rounds of an elimination draw, named as the per-phase formats are stored: a round by the
// pairs a full draw has in it, counted back from the final ("Final" 2, "Semifinal" 4 …
// "Treintaidosavos" 64), an earlier round as "Ronda " and its place from the first, and the
// third-place match.

inline const QString thirdPlacePhase = QStringLiteral("Tercer puesto");

// The phases of a draw of `drawSize` from its first round to the final, then "Tercer puesto"
// when that match is played and the draw has at least two rounds. A draw of 1 or less has none.
QStringList playoffPhaseNames(int drawSize, bool thirdPlace);
