/*
 * Finds the name of a tournament's winner, either from the final of a bracket or from the first
 * place of a table. Both ways give nothing rather than guess when the data does not point to
 * exactly one winner, and use a generic name when the winner is known but has no label.
 */
#include "screens/tournaments/detail/tournament_champion.h"

#include <algorithm>

namespace {

template <class Row, class Label>
std::optional<QString> firstPlaced(const QList<Row> &rows, Label label, const QString &unnamed) {
  const auto isFirst = [](const Row &row) { return row.position == 1; };
  // Two rows in position 1 are a shared first place, which has no single champion.
  if (std::count_if(rows.begin(), rows.end(), isFirst) != 1) {
    return std::nullopt;
  }
  return label(*std::find_if(rows.begin(), rows.end(), isFirst)).value_or(unnamed);
}

} // namespace

std::optional<QString> bracketChampion(const BracketOut &bracket) {
  // The last round holds the final alone; a wider one is a draw not played down to it.
  if (bracket.rounds.isEmpty() || bracket.rounds.last().size() != 1) {
    return std::nullopt;
  }
  const BracketSlotOut &final = bracket.rounds.last().first();
  if (!final.winnerPairId) {
    return std::nullopt;
  }
  // The winner's id is known to be set here, so it cannot match a side without a pair.
  if (final.winnerPairId == final.pairAId) {
    return final.pairALabel.value_or(QStringLiteral("Pareja A"));
  }
  if (final.winnerPairId == final.pairBId) {
    return final.pairBLabel.value_or(QStringLiteral("Pareja B"));
  }
  // A winner that is neither side of the final names nobody.
  return std::nullopt;
}

std::optional<QString> leagueChampion(const LeagueStandingsOut &standings) {
  return firstPlaced(
      standings.rows, [](const GroupStandingRowOut &row) { return row.pairLabel; },
      QStringLiteral("Pareja sin nombre"));
}

std::optional<QString> americanoChampion(const AmericanoStandingsOut &standings) {
  return firstPlaced(
      standings.rows, [](const AmericanoStandingRow &row) { return row.userLabel; },
      QStringLiteral("Jugador sin nombre"));
}
