#pragma once

#include "repositories/date_range.h"

#include <QDateTime>
#include <QString>

// The span the statistics page looks at. Its ranges start at local midnight, so every render of
// the same day, week or month makes the same keys and reuses what was fetched; they move on by
// themselves when the day, week or month turns.
enum class StatsPeriod { today, week, month };

// How the page names a period.
struct StatsPeriodWords {
  // The selector's segment.
  QString label;
  // What the revenue is of ("Ingresos de " + word).
  QString word;
  // After a change against the previous span.
  QString trendLabel;
  // The days the shop's figures cover.
  int shopDays = 1;
};

StatsPeriodWords statsPeriodWords(StatsPeriod period);

// The current range of the period, from inclusive to exclusive, at `now` (local time): today
// and the week step by whole 24 hours from today's midnight, the week from its Monday; the
// month runs from its first day to the next month's.
DateRange rangeFor(StatsPeriod period, const QDateTime &now);
DateRange rangeFor(StatsPeriod period);
// The span of equal kind just before the current one, ending where it starts.
DateRange previousRangeFor(StatsPeriod period, const QDateTime &now);
DateRange previousRangeFor(StatsPeriod period);
