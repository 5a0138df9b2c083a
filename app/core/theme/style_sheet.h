#pragma once

#include <QString>

// The application style sheet, generated from the tokens (see docs/theme.md for the object
// names and properties it selects on).
QString buildStyleSheet();

namespace theme {
enum class StyleRole;
}

// A role's attribute selector, `[role="name"]`: rules are written from the role list.
QString roleSelector(theme::StyleRole role);
