#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// What the automatic filling of the agenda is asked to do: the criteria that rank the candidate
// times, when matches may be played and on which days each phase may be played; and the rules
// of the sheet that chooses them, which need no widget.

struct TimeWindowRange {
  QTime start{0, 0};
  // Nothing forces the end after the start; such a range admits no match.
  QTime end{23, 59};

  friend bool operator==(const TimeWindowRange &, const TimeWindowRange &) = default;
};

struct SpecificScheduleSlot {
  QDate date;
  QTime time;

  int startMinutes() const { return time.hour() * 60 + time.minute(); }
  friend bool operator==(const SpecificScheduleSlot &, const SpecificScheduleSlot &) = default;
};

struct SchedulingTimeConstraint {
  TimeWindowRange global;
  // Weekday 1 (Monday) to 7 (Sunday) → its own range, kept while `usePerDay` is off.
  QMap<int, TimeWindowRange> perDay;
  bool usePerDay = false;
  // The specific mode's turns; none in range mode.
  std::optional<QList<SpecificScheduleSlot>> specificSlots;

  TimeWindowRange rangeForWeekday(int weekday) const;
  bool useSpecific() const { return specificSlots && !specificSlots->isEmpty(); }
  friend bool operator==(const SchedulingTimeConstraint &,
                         const SchedulingTimeConstraint &) = default;
};

struct SchedulingPhase {
  QString key;
  QString label;
  int matchCount = 0;
};

struct CriteriaPickerResult {
  // Highest priority first; never empty.
  QStringList criteria;
  SchedulingTimeConstraint timeConstraint;
  // Only the phases restricted to some of the agenda days.
  QMap<QString, QSet<QDate>> phaseDays;
};

struct CriterionInfo {
  QString key;
  QString label;
  QString description;
  QString iconName;
};
// The criteria in the order of their chips.
const QList<CriterionInfo> &schedulingCriteria();
// The criterion of a key; a key outside the table is shown as itself, without description.
CriterionInfo criterionInfo(const QString &key);

struct CriteriaShortcut {
  QString name;
  QStringList criteria;
};
const QList<CriteriaShortcut> &criteriaShortcuts();

// "Lunes" … "Domingo" for 1 … 7.
QString weekdayName(int weekday);
// "09:00 – 13:30".
QString rangeText(const TimeWindowRange &range);

// A tap on a criterion's chip: off when it was on, else on at the lowest priority.
QStringList toggledCriterion(QStringList selected, const QString &key);
// A drop of the row at `from` on the place `to` of the priority list (`to` past `from` counts
// the row itself as gone).
QStringList reorderedCriteria(QStringList selected, int from, int to);

// Each phase's days at opening: those kept from the last run that are agenda days, or every
// agenda day when none is.
QMap<QString, QSet<QDate>> initialPhaseDays(const QList<SchedulingPhase> &phases,
                                            const QMap<QString, QSet<QDate>> &last,
                                            const QList<QDate> &agendaDays);
// A tap on a phase's day: on or off, except that a phase keeps at least one day.
QSet<QDate> toggledPhaseDay(QSet<QDate> days, const QDate &day);
// The phase days are asked only of tournaments with two phases or more over 2 to 10 days.
bool showsPhaseDays(int phaseCount, int agendaDayCount);
bool canGenerate(const QStringList &selected, bool specificMode,
                 const QList<SpecificScheduleSlot> &turns);
// What "Generar" hands over: phases restricted to some of the days only.
QMap<QString, QSet<QDate>> restrictedPhaseDays(const QList<SchedulingPhase> &phases,
                                               const QMap<QString, QSet<QDate>> &chosen,
                                               int agendaDayCount);
// The slot "Agregar turno" proposes: the day after the last slot at its time, else tomorrow at
// 19:00.
SpecificScheduleSlot proposedSlot(const QList<SpecificScheduleSlot> &turns, const QDate &today);
