#pragma once

#include "standin_state.h"

#include <QString>

// Open and settled tabs, the day's payments and a few invoices of every status, so that the
// day view's cash, tabs and alerts and the fiscal pages have something true to show.
void seedMoneyDemo(StandinState &state, const QString &clubId);
