#pragma once

#include <QString>

class QWidget;

// Puts the page at `location` on top of the one `owner` is on, also when the page belongs to
// another section, so that going back returns to `owner` as it was left; a failure to open it
// is said on a snack bar.
void openOnTop(QWidget *owner, const QString &location);
