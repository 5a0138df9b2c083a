/*
 * Decides which of an account's roles let it manage a club. One exact, case-sensitive test of the
 * role name serves both the filtered list and the yes-or-no answer, so the two agree.
 */
#include "providers/auth_state.h"

#include <algorithm>

bool AuthState::isManagingRole(const QString &role) {
  return role == QLatin1String("admin_club") || role == QLatin1String("staff_recepcion") ||
         role == QLatin1String("tournament_admin");
}

QList<ClubMemberOut> AuthState::adminClubs() const {
  QList<ClubMemberOut> managed;
  for (const ClubMemberOut &member : roles) {
    if (isManagingRole(member.role)) {
      managed.append(member);
    }
  }
  return managed;
}

bool AuthState::hasClubAdminRole() const {
  return std::any_of(roles.begin(), roles.end(),
                     [](const ClubMemberOut &member) { return isManagingRole(member.role); });
}
