#include "screens/tournaments/detail/tournament_champion.h"

std::optional<QString> bracketChampion(const BracketOut &bracket) {
  // The last round holds the final alone; a wider one is a draw not played down to it.
  if (bracket.rounds.isEmpty() || bracket.rounds.last().size() != 1) {
    return std::nullopt;
  }
  const BracketSlotOut &final = bracket.rounds.last().first();
  if (!final.winnerPairId) {
    return std::nullopt;
  }
  if (final.winnerPairId == final.pairAId) {
    return final.pairALabel.value_or(QStringLiteral("Pareja A"));
  }
  if (final.winnerPairId == final.pairBId) {
    return final.pairBLabel.value_or(QStringLiteral("Pareja B"));
  }
  return std::nullopt;
}
