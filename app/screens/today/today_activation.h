#pragma once

class QEvent;
class QWidget;

namespace today {
// Whether the event opens what a tappable part of the day view leads to: a left click released
// over it, or Return, Enter or Space while it has the focus.
bool isActivation(const QWidget *target, const QEvent *event);
} // namespace today
