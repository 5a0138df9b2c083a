#pragma once

#include "core/theme/theme_tokens.h"

#include <QString>

class QLabel;

// A wrapping label in a text style that shows its text as it is, never as markup: for the
// words of the service and of people (names, notes, announcements, links).
QLabel *plainLabel(const QString &text, const QString &objectName, theme::TextStyle style);
