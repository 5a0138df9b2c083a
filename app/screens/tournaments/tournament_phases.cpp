#include "screens/tournaments/tournament_phases.h"

namespace {

// A round is named by the pairs a full draw would have in it, counted back from the final, so a
// stored draw of 12 (rounds of 12, 6 and 3) plays "Cuartos", "Semifinal" and "Final".
QString roundName(int roundsToPlay, int position) {
  switch (roundsToPlay) {
  case 1:
    return QStringLiteral("Final");
  case 2:
    return QStringLiteral("Semifinal");
  case 3:
    return QStringLiteral("Cuartos");
  case 4:
    return QStringLiteral("Octavos");
  case 5:
    return QStringLiteral("Dieciseisavos");
  case 6:
    return QStringLiteral("Treintaidosavos");
  default:
    return QStringLiteral("Ronda ") + QString::number(position);
  }
}

} // namespace

QStringList playoffPhaseNames(int drawSize, bool thirdPlace) {
  int rounds = 0;
  for (int pairs = drawSize; pairs > 1; pairs /= 2) {
    ++rounds;
  }
  QStringList phases;
  for (int index = 0; index < rounds; ++index) {
    phases.append(roundName(rounds - index, index + 1));
  }
  if (thirdPlace && rounds >= 2) {
    phases.append(thirdPlacePhase);
  }
  return phases;
}
