#pragma once

#include "core/state/weak_container.h"

#include <QCoroTask>

// Ends the session and forgets the selected club, as every way out of the panel does (the
// shell's entry, the settings on narrow windows, the deletion of the club). It may go on after
// the page that started it is gone; a club id that the store fails to forget does not stop
// it, since the session is already empty by then.
QCoro::Task<> signOutOf(WeakContainer container);
