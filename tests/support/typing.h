#pragma once

#include <QString>

class QWidget;

// Types as a keyboard would, one key event per character (a pair of surrogates being one),
// so that accented letters and spaces arrive like any other; QTest::keyClicks knows only the
// characters of a US keyboard. The widget takes the focus first.
void type(QWidget *widget, const QString &text);

// F5 pressed as a person would, in the widget, once its window is the active one (only an
// active window takes a shortcut); false when the window never became active.
bool pressF5In(QWidget *widget);
