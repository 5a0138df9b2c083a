/*
 * Checks the typed lines of a result against a match format and turns them into set scores, and
 * builds the lines a sheet starts from. The check walks the lines once, counting the sets each
 * side has won, and stops at the first broken rule with a message for the person; what the whole
 * match needs is checked after the walk. An empty error text is what marks a result as accepted,
 * so a refusal must carry a text.
 */
#include "screens/tournaments/detail/result_sets.h"

#include "screens/tournaments/detail/match_format.h"

#include <algorithm>

namespace {

// With sets to 6 the tie-break wording names 7-5 and 7-6, the two scores isValidPadelSet accepts
// at G+1.
QString setRuleText(const MatchFormat &format, int row) {
  const int g = format.setGames;
  if (!format.tiebreak) {
    return QStringLiteral("Set %1: un set se gana a %2 con diferencia de 2.").arg(row).arg(g);
  }
  return QStringLiteral("Set %1: un set se gana a %2 con diferencia de 2, %3-%4 o %3-%2.")
      .arg(row)
      .arg(g)
      .arg(g + 1)
      .arg(g - 1);
}

CollectedSets refused(QString error) {
  return CollectedSets{.sets = {}, .error = std::move(error)};
}

} // namespace

bool isValidPadelSet(const MatchFormat &format, int winner, int loser) {
  const int g = format.setGames;
  // With G at 6 this takes 6-0 to 6-4; 6-5 fails here and below, since the set has to go on.
  if (winner == g && loser <= g - 2) {
    return true;
  }
  // Without tie-break a set past G ends only at exactly two apart: 7-5 and 8-6 pass, 8-5 does not,
  // because it would have ended earlier.
  if (!format.tiebreak) {
    return winner >= g + 1 && winner - loser == 2;
  }
  return winner == g + 1 && (loser == g - 1 || loser == g);
}

CollectedSets collectSets(const MatchFormat &format, const QList<SetRowText> &rows) {
  const bool freeForm = format.isFreeForm();
  // A majority of the sets: 2 for a best of 3, 3 for a best of 5.
  const int deciding = format.bestOf / 2 + 1;
  int setsA = 0;
  int setsB = 0;
  QList<SetScore> sets;
  for (int index = 0; index < rows.size(); ++index) {
    const int n = index + 1;
    const QString a = rows[index].a.trimmed();
    const QString b = rows[index].b.trimmed();
    // Taken before this line is counted, so the set that decides the match is itself still
    // accepted.
    const bool decided = setsA >= deciding || setsB >= deciding;
    if (a.isEmpty() && b.isEmpty()) {
      // A blank line may be skipped in free form, or once the match is decided; otherwise it is a
      // set still to be filled in.
      if (freeForm || (!format.playAllSets && decided)) {
        continue;
      }
      return refused(QStringLiteral("Completá los games del set %1").arg(n));
    }
    if (a.isEmpty() || b.isEmpty()) {
      return refused(QStringLiteral("Completá ambos games del set %1").arg(n));
    }
    bool readA = false;
    bool readB = false;
    const int gamesA = a.toInt(&readA);
    const int gamesB = b.toInt(&readB);
    if (!readA || !readB || gamesA < 0 || gamesB < 0) {
      return refused(QStringLiteral("Games inválidos en el set %1").arg(n));
    }
    if (gamesA == gamesB && !(freeForm && format.tiesAllowed)) {
      return refused(QStringLiteral("Un set no puede terminar empatado (set %1)").arg(n));
    }
    if (!freeForm) {
      if (!format.playAllSets && decided) {
        return refused(
            QStringLiteral("El partido ya estaba definido en el set %1. Borrá los games extras.")
                .arg(n - 1));
      }
      const int winner = std::max(gamesA, gamesB);
      const int loser = std::min(gamesA, gamesB);
      if (rows[index].superTiebreak) {
        // Ten is a minimum, not a cap: 10-8 and 12-10 pass, 10-9 does not.
        if (winner < 10 || winner - loser < 2) {
          return refused(QStringLiteral("Super tie-break: gana el primero que llega a 10 con "
                                        "diferencia de 2 (ej. 10-8, 11-9)."));
        }
      } else if (!isValidPadelSet(format, winner, loser)) {
        return refused(setRuleText(format, n));
      }
    }
    sets.append(SetScore{.a = gamesA, .b = gamesB});
    // A tied set, possible only in free form, counts for neither side.
    if (gamesA > gamesB) {
      ++setsA;
    } else if (gamesB > gamesA) {
      ++setsB;
    }
  }
  if (sets.isEmpty()) {
    return refused(QStringLiteral("Ingresá al menos un set"));
  }
  // This branch needs no check for a tied match: a side that holds the majority has won.
  if (!freeForm && !format.playAllSets) {
    if (setsA >= deciding || setsB >= deciding) {
      return CollectedSets{.sets = sets, .error = {}};
    }
    return refused(
        QStringLiteral("Faltan sets para definir el partido (al mejor de %1)").arg(format.bestOf));
  }
  if (!freeForm && sets.size() != format.bestOf) {
    return refused(QStringLiteral("Cargá los %1 sets del partido").arg(format.bestOf));
  }
  // Reached by free-form results and by formats that play all their sets, where the sets can split
  // evenly, as in 1-1.
  if (setsA == setsB && !(freeForm && format.tiesAllowed)) {
    return refused(QStringLiteral("El partido no puede terminar empatado"));
  }
  return CollectedSets{.sets = sets, .error = {}};
}

QList<SetRowText> initialSetRows(const MatchFormat &format,
                                 const std::optional<QList<SetScore>> &stored) {
  QList<SetRowText> rows;
  if (stored && !stored->isEmpty()) {
    for (const SetScore &set : *stored) {
      // A side the service did not give leaves its box empty.
      const auto box = [](std::optional<int> side) {
        return side ? QString::number(*side) : QString();
      };
      rows.append(SetRowText{.a = box(set.a), .b = box(set.b)});
    }
    if (!format.isFreeForm()) {
      while (rows.size() < format.bestOf) {
        rows.append(SetRowText{});
      }
      // Extra stored sets are dropped, so the sheet has exactly as many lines as the format has
      // sets.
      rows = rows.mid(0, format.bestOf);
    }
  } else {
    const int count = format.isFreeForm() ? 1 : format.bestOf;
    for (int index = 0; index < count; ++index) {
      rows.append(SetRowText{});
    }
  }
  // The mark goes on the third line only, and collectSets then checks that line by the super
  // tie-break rule instead of the normal one.
  if (format.superTiebreak && format.bestOf == 3 && rows.size() >= 3) {
    rows[2].superTiebreak = true;
  }
  return rows;
}
