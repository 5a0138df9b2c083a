#pragma once

#include "widgets/date_range_picker.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QWidget;

// Asks which past days to invoice, from a year back to `today` (the last week chosen at first),
// then confirms that payments of those days are to be invoiced now; the span when confirmed,
// nothing when either was cancelled or the anchor went away between them.
QCoro::Task<std::optional<PickedDateRange>> askBackfillRange(QWidget *anchor, QDate today);
