/*
 * Compares the number of qualifiers with the draw size and words the result as a hint for the
 * person setting up the tournament.
 */
#include "screens/tournaments/playoff_composition.h"

#include <algorithm>

std::optional<QString> playoffCompositionHint(int groups, int qualifiers, int drawSize) {
  const int qualified = groups * qualifiers;
  if (qualified < 2) {
    return std::nullopt;
  }
  // The smallest power of two that holds all qualifiers: 3 groups of 2 give 6, so the bracket is
  // 8. A smaller chosen draw is raised to it.
  int bracket = 2;
  while (bracket < qualified) {
    bracket *= 2;
  }
  const int draw = std::max(bracket, drawSize);
  if (qualified == draw) {
    return std::nullopt;
  }
  // Each play-in match removes one pair until half the draw is left. With 6 pairs and a draw of 8,
  // 6 - 4 = 2 matches: 4 pairs play and 2 enter directly. With a draw of 16 it is 6 - 8 = -2, so
  // nobody plays.
  const int playIn = qualified - draw / 2;
  if (playIn <= 0) {
    return QStringLiteral("El cuadro de %1 queda grande para los %2 clasificados: todos pasan "
                          "directo con bye y sobran lugares. Conviene achicar el cuadro.")
        .arg(draw)
        .arg(qualified);
  }
  return QStringLiteral("Clasifican %1 parejas: %2 entran directo al cuadro de %3 y %4 juegan %5 "
                        "partido%6 de repechaje.")
      .arg(qualified)
      .arg(qualified - 2 * playIn)
      .arg(draw / 2)
      .arg(2 * playIn)
      .arg(playIn)
      .arg(playIn == 1 ? QString() : QStringLiteral("s"));
}
