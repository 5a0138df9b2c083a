#pragma once

// What the tests of the pages of the club's hours, prices and closures share on the real panel
// beyond opening it: its dialogs, its time picker and its screenshots.
#include "support/demo_standin.h"
#include "support/opened_screen.h"

#include <QString>
#include <QTime>

namespace court_setup {

inline const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// Clicks the button with that object name in the open dialog of the window (the one of that
// name, when given); false when there is none. A dialog that closes stays a moment for its
// animation, so a second one is best named.
bool answerDialog(QWidget *window, const QString &buttonName, const QString &dialogName = {});

// Waits for the time picker and chooses that time in it; false when no picker opened or it
// has no time to set.
bool chooseTime(QWidget *window, const QTime &time);

// Saves a screenshot of the window under QUORVANE_SCREENSHOT_DIR; false when it is not set.
bool saveShot(QWidget *window, const QString &name);

} // namespace court_setup
