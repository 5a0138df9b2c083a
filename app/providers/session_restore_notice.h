#pragma once

#include "core/state/state.h"

#include <QString>

#include <optional>

// Why the saved session was not recovered at start, when the cause is the computer's and not
// the person's (a secure store that does not answer): the sign-in page says it. A sign-in
// clears it.
extern const StateProvider<std::optional<QString>> sessionRestoreNoticeProvider;
