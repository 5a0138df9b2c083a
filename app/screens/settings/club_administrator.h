#pragma once

#include "core/state/async_value.h"
#include "providers/auth_state.h"

#include <QString>

#include <optional>

// Whether the session holds the "admin_club" role for that club. A session still loading or
// failed, and no club, count as no.
bool isClubAdministrator(const AsyncValue<AuthState> &session,
                         const std::optional<QString> &clubId);
