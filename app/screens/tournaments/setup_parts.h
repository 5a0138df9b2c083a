#pragma once

#include "widgets/value_drop_down.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// The small pieces every settings editor of a tournament is laid out with.
namespace setup_parts {

// A heading over a group of controls ("Formato del partido").
QLabel *heading(const QString &text, const QString &objectName);
// A muted line under a control or a note between controls, wrapped, at most `lines` lines
// (0 for no limit).
QLabel *mutedLine(const QString &text, const QString &objectName, int lines = 0);
// A row with `widget` and, at its end, `trailing` (a help hint).
QWidget *withTrailing(QWidget *widget, QWidget *trailing);
// A heading with a help hint right after it.
QWidget *headingWithHint(const QString &text, const QString &objectName, QWidget *hint);
// The entries of a drop-down over whole numbers, each read `label(value)`.
QList<ValueDropDown::Choice> numberChoices(const QList<int> &values,
                                           const std::function<QString(int)> &label);
// "4 parejas" and the like: the number and a fixed ending.
std::function<QString(int)> numberThen(const QString &ending);
// A drop-down with its object name; a value picked goes to `picked`.
ValueDropDown *dropDown(const QString &label, const QList<ValueDropDown::Choice> &choices,
                        const QString &objectName, QWidget *receiver,
                        const std::function<void(const QVariant &)> &picked);
// The note that reminds to keep a slot for the third-place match.
QString thirdPlaceReminder();

} // namespace setup_parts
