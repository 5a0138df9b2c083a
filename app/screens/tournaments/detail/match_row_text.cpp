/*
 * Turns a match into the short Spanish texts of its row in the list. The time and the court are
 * taken from the match itself first and from its slot second, so a slot is needed only where the
 * match leaves a gap. The functions share no state and can be called in any order.
 */
#include "screens/tournaments/detail/match_row_text.h"

#include <QStringList>

QString matchTimeText(const TournamentMatchOut &match,
                      const std::optional<TournamentSlotOut> &slot) {
  const std::optional<QDateTime> start =
      match.startsAt ? match.startsAt : (slot ? std::optional(slot->startsAt) : std::nullopt);
  // Start and end fall back separately: a match with its own start but no end still takes the end
  // from the slot.
  const std::optional<QDateTime> end =
      match.endsAt ? match.endsAt : (slot ? std::optional(slot->endsAt) : std::nullopt);
  // Without a valid start the end is not shown either, even when there is one.
  if (!start || !start->isValid()) {
    return QStringLiteral("Horario pendiente");
  }
  QString text = start->toLocalTime().toString(QStringLiteral("dd/MM HH:mm"));
  if (end && end->isValid()) {
    text += QLatin1Char('-') + end->toLocalTime().toString(QStringLiteral("HH:mm"));
  }
  return text;
}

QString matchCourtText(const TournamentMatchOut &match,
                       const std::optional<TournamentSlotOut> &slot,
                       const QHash<QString, QString> &courtNames) {
  if (match.courtName && !match.courtName->isEmpty()) {
    return *match.courtName;
  }
  if (!slot) {
    return QStringLiteral("Cancha por asignar");
  }
  return courtNames.value(slot->courtId, QStringLiteral("Cancha"));
}

QString matchSetsText(const TournamentMatchOut &match) {
  QStringList sets;
  // Missing sets count as an empty list, which joins to an empty text.
  for (const SetScore &set : match.sets.value_or(QList<SetScore>())) {
    // A set the service sent without one of its sides reads "-" rather than half a score.
    sets << (set.a && set.b ? QStringLiteral("%1-%2").arg(*set.a).arg(*set.b)
                            : QStringLiteral("-"));
  }
  return sets.join(QStringLiteral("  "));
}

QString roundTitle(int round) {
  return QStringLiteral("Ronda ") + QString::number(round);
}
