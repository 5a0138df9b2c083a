#pragma once

#include "widgets/value_drop_down.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;
class SegmentedButton;
class SwitchTile;

// The small pieces every settings editor of a tournament is laid out with.
namespace setup_parts {

// A column without margins on `owner`, its parts `spacing` apart.
QVBoxLayout *column(QWidget *owner, int spacing);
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
// 1, 2 … last.
QList<int> oneTo(int last);
// "4 parejas" and the like: the number and a fixed ending.
std::function<QString(int)> numberThen(const QString &ending);
// A drop-down with its object name; a value picked goes to `picked`.
ValueDropDown *dropDown(const QString &label, const QList<ValueDropDown::Choice> &choices,
                        const QString &objectName, QWidget *receiver,
                        const std::function<void(const QVariant &)> &picked);
// What a picked entry holds, or `fallback` when it holds no number.
int pickedInt(const QVariant &picked, int fallback);
// A switch row with its object name; the person's toggles go to `toggled`.
SwitchTile *switchTile(const QString &title, const QString &subtitle, const QString &objectName,
                       bool checked, QWidget *receiver, const std::function<void(bool)> &toggled);
// The golden point switch's subtitle of the draws, leagues and groups.
QString goldenPointStandard();
// The "Punto de oro" switch over `flag`, which belongs to the owner and outlives the switch;
// a toggle sets it and runs `changed`.
SwitchTile *goldenPointTile(const QString &subtitle, bool &flag, QWidget *owner,
                            const std::function<void()> &changed);
// The note that reminds to keep a slot for the third-place match.
QString thirdPlaceReminder();
// The heading "Modalidad" with its help, whose second line tells what home and away costs.
QWidget *modalityHeading(const QString &homeAwayLine);
// "Ida" ("single") or "Ida y vuelta" ("home_away"); another mode selects neither.
SegmentedButton *modalityButton(const QString &mode);
// The mode of a segment of the modality button.
QString modalityAt(int index);

} // namespace setup_parts
