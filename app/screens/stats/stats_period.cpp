/*
 * Maps a period to its words and to a pair of instants, the second one exclusive. The overloads
 * without a time read the clock, and the others depend only on the time given. A previous range is
 * built back from the start of the current one, so the two meet without a gap or an overlap.
 */
#include "screens/stats/stats_period.h"

#include "core/platform/clock.h"

#include <QDate>
#include <QTime>

namespace {

constexpr qint64 daySeconds = 24 * 60 * 60;

QDateTime firstOfMonth(int year, int month) {
  return QDateTime(QDate(year, month, 1), QTime(0, 0));
}

} // namespace

StatsPeriodWords statsPeriodWords(StatsPeriod period) {
  switch (period) {
  case StatsPeriod::today:
    return {QStringLiteral("Hoy"), QStringLiteral("hoy"), QStringLiteral("vs. ayer"), 1};
  case StatsPeriod::week:
    return {QStringLiteral("Semana"), QStringLiteral("esta semana"),
            QStringLiteral("vs. sem. ant."), 7};
  case StatsPeriod::month:
    // The month leaves the switch for the return below, which gives the function a result on every
    // path.
    break;
  }
  return {QStringLiteral("Mes"), QStringLiteral("este mes"), QStringLiteral("vs. mes ant."), 30};
}

DateRange rangeFor(StatsPeriod period, const QDateTime &now) {
  // The day is the local one, even when `now` is given in UTC.
  const QDate day = now.toLocalTime().date();
  const QDateTime midnight(day, QTime(0, 0));
  switch (period) {
  case StatsPeriod::today:
    return {midnight, midnight.addSecs(daySeconds)};
  case StatsPeriod::week: {
    // Qt numbers Monday 1 and Sunday 7, so a Wednesday goes back two days and a Sunday six.
    const QDateTime monday = midnight.addSecs(-(day.dayOfWeek() - 1) * daySeconds);
    return {monday, monday.addSecs(7 * daySeconds)};
  }
  case StatsPeriod::month:
    break;
  }
  const QDateTime first = firstOfMonth(day.year(), day.month());
  // Stepping from the first day carries over the year: 1 December leads to 1 January of the next.
  const QDate next = first.date().addMonths(1);
  return {first, firstOfMonth(next.year(), next.month())};
}

DateRange rangeFor(StatsPeriod period) {
  return rangeFor(period, Clock::now());
}

DateRange previousRangeFor(StatsPeriod period, const QDateTime &now) {
  const QDateTime from = rangeFor(period, now).from;
  switch (period) {
  case StatsPeriod::today:
    return {from.addSecs(-daySeconds), from};
  case StatsPeriod::week:
    return {from.addSecs(-7 * daySeconds), from};
  case StatsPeriod::month:
    break;
  }
  // Goes by calendar month, whatever its length: from 1 March back to 1 February.
  const QDate before = from.date().addMonths(-1);
  return {firstOfMonth(before.year(), before.month()), from};
}

DateRange previousRangeFor(StatsPeriod period) {
  return previousRangeFor(period, Clock::now());
}
