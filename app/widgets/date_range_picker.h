#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class QWidget;

// A span of days, both ends included.
struct PickedDateRange {
  QDate first;
  QDate last;

  friend bool operator==(const PickedDateRange &, const PickedDateRange &) = default;
};

// A calendar in Spanish (week from Monday) over the window that picks a span of days: the
// first click chooses the first day, the next one the last day (a day before the first starts
// again from it). Only the days from `minimum` to `maximum` can be chosen; `initial` is shown
// chosen at first. The span, or nothing when cancelled or dismissed.
QCoro::Task<std::optional<PickedDateRange>>
pickDateRange(QWidget *anchor, PickedDateRange initial, QDate minimum, QDate maximum,
              QString title = QStringLiteral("Elegí el período"));
