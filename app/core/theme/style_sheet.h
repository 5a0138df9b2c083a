#pragma once

#include <QString>

// The application style sheet, generated from the tokens (see docs/theme.md for the object
// names and properties it selects on).
QString buildStyleSheet();
