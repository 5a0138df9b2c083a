#pragma once

#include "core/state/state.h"

#include <QString>

#include <optional>

// Why there is no session though the person did not sign out: the saved one was not recovered
// at start because the computer's secure store did not answer, or the service no longer took
// the session. The sign-in page says it. A sign-in clears it.
extern const StateProvider<std::optional<QString>> sessionRestoreNoticeProvider;
