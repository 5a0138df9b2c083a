#include "screens/settings/club_administrator.h"

#include <algorithm>

bool isClubAdministrator(const AsyncValue<AuthState> &session,
                         const std::optional<QString> &clubId) {
  // A session that reloads keeps its roles meanwhile; one that never loaded, or failed, has none.
  const AuthState *state = session.hasError() ? nullptr : session.valueOrNull();
  if (!clubId) {
    return false;
  }
  if (!state) {
    return false;
  }
  return std::any_of(state->roles.begin(), state->roles.end(), [&](const ClubMemberOut &member) {
    return member.clubId == *clubId && member.role == QLatin1StringView("admin_club");
  });
}
