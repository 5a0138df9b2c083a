/*
 * Words the groups, tables and bracket of a tournament, and decides two small questions of
 * display: whether a group starts open and whether a bracket match leads to its result. The
 * functions are pure: they work from their arguments alone, and a missing value moves each on to
 * its next fallback or leaves that part out.
 */
#include "screens/tournaments/detail/standings_text.h"

#include <QLocale>

QString shortName(const std::optional<QString> &label, const std::optional<QString> &id) {
  if (label && !label->isEmpty()) {
    return *label;
  }
  if (id && !id->isEmpty()) {
    return id->left(6);
  }
  return QStringLiteral("-");
}

QString pairsCountText(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" pareja") : QStringLiteral(" parejas"));
}

QString groupWindowsText(const QStringList &windowIds, const QHash<QString, GroupWindow> &windows) {
  const QLocale spanish(QStringLiteral("es"));
  QStringList parts;
  for (const QString &id : windowIds) {
    if (!windows.contains(id)) {
      continue;
    }
    // Indexing a const QHash returns a copy; binding it to a const reference keeps that copy alive
    // for the rest of the pass.
    const GroupWindow &window = windows[id];
    QString day = spanish.dayName(window.date.date().dayOfWeek(), QLocale::ShortFormat);
    // The locale's short day names can end in a dot, which would read badly before the number.
    if (day.endsWith(QLatin1Char('.'))) {
      day.chop(1);
    }
    parts << day + QLatin1Char(' ') + QString::number(window.date.date().day()) +
                 QStringLiteral(" · ") + window.start + QStringLiteral("–") + window.end;
  }
  return parts.join(QStringLiteral(" o "));
}

bool groupStartsOpen(qsizetype rows) {
  return rows <= 10;
}

QString bracketWarning(const BracketOut &bracket) {
  // A draw below 2 has no match to play, so there is nothing to compare.
  if (bracket.rounds.isEmpty() || !bracket.drawSize || *bracket.drawSize < 2) {
    return {};
  }
  const qsizetype have = bracket.rounds.first().size();
  // Each first-round match takes two pairs: a draw of 16 needs 8, so with 6 in the grid the
  // warning says 2 are missing.
  const int need = *bracket.drawSize / 2;
  if (have >= need) {
    return {};
  }
  const qsizetype missing = need - have;
  // The plural endings are arguments too: one match reads "1 partido", two read "2 partidos".
  return QStringLiteral("La grilla tiene %1 partido%2 en primera ronda, pero el cuadro de %3 "
                        "parejas necesita %4. Faltan %5 horario%6 en la agenda.")
      .arg(have)
      .arg(have == 1 ? QString() : QStringLiteral("s"))
      .arg(*bracket.drawSize)
      .arg(need)
      .arg(missing)
      .arg(missing == 1 ? QString() : QStringLiteral("s"));
}

QString bracketPairText(const std::optional<QString> &label, const std::optional<QString> &id,
                        const std::optional<int> &number, bool isBye) {
  if (label && !label->isEmpty()) {
    return *label;
  }
  // Must come before the number and "Por definir": the empty side of a bye will not be filled
  // later.
  if (!id && isBye) {
    return QStringLiteral("—");
  }
  if (number) {
    return QStringLiteral("Pareja ") + QString::number(*number);
  }
  if (!id) {
    return QStringLiteral("Por definir");
  }
  // The id is known to be there, as the case without one has returned above.
  return id->left(6);
}

QString bracketScheduleText(const BracketSlotOut &slot) {
  QStringList parts;
  if (slot.startsAt) {
    parts << slot.startsAt->toLocalTime().toString(QStringLiteral("dd/MM HH:mm"));
  }
  if (slot.courtName && !slot.courtName->isEmpty()) {
    parts << *slot.courtName;
  }
  return parts.join(QStringLiteral(" · "));
}

bool bracketSlotOpensResult(const BracketSlotOut &slot) {
  return !slot.isBye && slot.tournamentMatchId && slot.pairAId && slot.pairBId;
}
