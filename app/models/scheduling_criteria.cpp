/*
 * Holds the fixed tables and the pure rules behind the sheet that sets up automatic scheduling.
 * The toggle and reorder functions take the current choice by value and return the new one, so the
 * caller owns the state and must store the result. Phase days start in initialPhaseDays, change
 * through toggledPhaseDay and are reduced by restrictedPhaseDays to what really limits a phase.
 */
#include "models/scheduling_criteria.h"

TimeWindowRange SchedulingTimeConstraint::rangeForWeekday(int weekday) const {
  if (!usePerDay) {
    return global;
  }
  // A weekday without its own range falls back to the global one, so perDay may hold just the
  // exceptions.
  return perDay.value(weekday, global);
}

// The keys are repeated as literals in criteriaShortcuts, so renaming one here means renaming it
// there too.
const QList<CriterionInfo> &schedulingCriteria() {
  static const QList<CriterionInfo> table{
      {QStringLiteral("compact_time"), QStringLiteral("Compactar"),
       QStringLiteral("Pocos días y horarios consecutivos"), QStringLiteral("compress")},
      {QStringLiteral("spread_time"), QStringLiteral("Distribuir"),
       QStringLiteral("Varios días u horarios distintos"), QStringLiteral("scatter_plot")},
      {QStringLiteral("player_availability"), QStringLiteral("Disponibilidad"),
       QStringLiteral("Priorizar los horarios que los jugadores tienen libres"),
       QStringLiteral("how_to_vote")},
      {QStringLiteral("court_balance"), QStringLiteral("Balancear canchas"),
       QStringLiteral("Usar todas las canchas de forma pareja"), QStringLiteral("view_module")},
      {QStringLiteral("peak_avoid"), QStringLiteral("Evitar pico"),
       QStringLiteral("Evitar horario comercial pico (18–22h)"), QStringLiteral("schedule")},
  };
  return table;
}

CriterionInfo criterionInfo(const QString &key) {
  for (const CriterionInfo &info : schedulingCriteria()) {
    if (info.key == key) {
      return info;
    }
  }
  return {key, key, QString(), QStringLiteral("tune")};
}

// The order inside each list is the priority: "Compacto" and "Prioriza disponibilidad" hold the
// same two keys, reversed.
const QList<CriteriaShortcut> &criteriaShortcuts() {
  static const QList<CriteriaShortcut> table{
      {QStringLiteral("Compacto"),
       {QStringLiteral("compact_time"), QStringLiteral("player_availability")}},
      {QStringLiteral("Distribuido"),
       {QStringLiteral("spread_time"), QStringLiteral("player_availability")}},
      {QStringLiteral("Prioriza disponibilidad"),
       {QStringLiteral("player_availability"), QStringLiteral("compact_time")}},
      {QStringLiteral("Balancear canchas"),
       {QStringLiteral("court_balance"), QStringLiteral("compact_time")}},
      {QStringLiteral("Evitar pico"),
       {QStringLiteral("peak_avoid"), QStringLiteral("compact_time")}},
  };
  return table;
}

QString weekdayName(int weekday) {
  static const QStringList names{QStringLiteral("Lunes"),     QStringLiteral("Martes"),
                                 QStringLiteral("Miércoles"), QStringLiteral("Jueves"),
                                 QStringLiteral("Viernes"),   QStringLiteral("Sábado"),
                                 QStringLiteral("Domingo")};
  // The numbering is that of QDate::dayOfWeek, hence the shift by one; 0, which it gives for an
  // invalid date, yields an empty name.
  return weekday >= 1 && weekday <= 7 ? names.at(weekday - 1) : QString();
}

QString rangeText(const TimeWindowRange &range) {
  const auto text = [](const QTime &time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
  };
  return text(range.start) + QStringLiteral(" – ") + text(range.end);
}

// The result can be empty after the last criterion is switched off; canGenerate then refuses to go
// on.
QStringList toggledCriterion(QStringList selected, const QString &key) {
  if (selected.contains(key)) {
    selected.removeAll(key);
  } else {
    selected << key;
  }
  return selected;
}

QStringList reorderedCriteria(QStringList selected, int from, int to) {
  if (from < 0 || from >= selected.size()) {
    return selected;
  }
  // The target was counted with the moved row still in place, so it shifts by one once that row is
  // taken out. In [a, b, c], moving 0 to 2 becomes 1 and gives [b, a, c].
  if (to > from) {
    --to;
  }
  const QString key = selected.takeAt(from);
  // The size is read after takeAt, so the largest valid place is the end of the shortened list; a
  // target beyond either end lands on that end.
  selected.insert(std::clamp(to, 0, int(selected.size())), key);
  return selected;
}

QMap<QString, QSet<QDate>> initialPhaseDays(const QList<SchedulingPhase> &phases,
                                            const QMap<QString, QSet<QDate>> &last,
                                            const QList<QDate> &agendaDays) {
  const QSet<QDate> all(agendaDays.begin(), agendaDays.end());
  QMap<QString, QSet<QDate>> days;
  for (const SchedulingPhase &phase : phases) {
    QSet<QDate> kept;
    // Last run's days may no longer be in the agenda: with days 1 and 5 remembered and an agenda
    // of 5 and 6, only 5 survives. A phase not seen before has no remembered days and gets them
    // all.
    for (const QDate &day : last.value(phase.key)) {
      if (all.contains(day)) {
        kept.insert(day);
      }
    }
    days.insert(phase.key, kept.isEmpty() ? all : kept);
  }
  return days;
}

QSet<QDate> toggledPhaseDay(QSet<QDate> days, const QDate &day) {
  if (!days.contains(day)) {
    // Removing the only day is ignored, because restrictedPhaseDays reads an empty set as no
    // restriction, the opposite of no days.
    days.insert(day);
  } else if (days.size() > 1) {
    days.remove(day);
  }
  return days;
}

// restrictedPhaseDays asks this too, so choices that were not on show cannot restrict anything.
bool showsPhaseDays(int phaseCount, int agendaDayCount) {
  return phaseCount >= 2 && agendaDayCount >= 2 && agendaDayCount <= 10;
}

bool canGenerate(const QStringList &selected, bool specificMode,
                 const QList<SpecificScheduleSlot> &turns) {
  return !selected.isEmpty() && (!specificMode || !turns.isEmpty());
}

QMap<QString, QSet<QDate>> restrictedPhaseDays(const QList<SchedulingPhase> &phases,
                                               const QMap<QString, QSet<QDate>> &chosen,
                                               int agendaDayCount) {
  QMap<QString, QSet<QDate>> restricted;
  if (!showsPhaseDays(int(phases.size()), agendaDayCount)) {
    return restricted;
  }
  for (const SchedulingPhase &phase : phases) {
    const QSet<QDate> days = chosen.value(phase.key);
    // Compares sizes, not contents, so the chosen days must all be agenda days and the count must
    // be of distinct days. With 3 agenda days, a choice of 2 is kept, while 3 or none is left out.
    if (!days.isEmpty() && days.size() < agendaDayCount) {
      restricted.insert(phase.key, days);
    }
  }
  return restricted;
}

SpecificScheduleSlot proposedSlot(const QList<SpecificScheduleSlot> &turns, const QDate &today) {
  if (turns.isEmpty()) {
    return {today.addDays(1), QTime(19, 0)};
  }
  // Follows the last turn in list order, which need not be the latest date: after a Friday 20:00
  // turn it proposes Saturday 20:00.
  return {turns.last().date.addDays(1), turns.last().time};
}
