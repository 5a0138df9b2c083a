#pragma once

#include <QString>

// The rules of the booking detail's own looks, added to the application style sheet.
QString bookingStyleRules();
