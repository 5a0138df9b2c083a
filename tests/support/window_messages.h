#pragma once

#include <QString>

class DialogShell;
class QWidget;

// Whether the window's message bar shows the text now or holds it for its turn.
bool snackShows(QWidget *window, const QString &text);
// Whether it shows or holds a text that starts with `start`.
bool snackShowsStart(QWidget *window, const QString &start);
// The dialog of that name once it is open over the window; null when it never opened.
DialogShell *openDialog(QWidget *window, const QString &name);
