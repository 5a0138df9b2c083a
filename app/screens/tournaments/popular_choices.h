#pragma once

#include "widgets/value_drop_down.h"

#include <QList>

#include <functional>

// The entries of a number drop-down with the usual values first: a heading "Populares", the
// popular values in their order, a heading "Otros", the other values; each entry reads
// `label(value)`. The headings cannot be chosen.
QList<ValueDropDown::Choice> withPopularSection(const std::function<QString(int)> &label,
                                                const QList<int> &others,
                                                const QList<int> &popular);
