#pragma once

#include "models/auth_records.h"

#include <QList>
#include <QString>

#include <optional>

// Who is signed in. The empty state (no token, no account, no roles) means signed out.
struct AuthState {
  std::optional<QString> accessToken;
  std::optional<UserOut> user;
  // In the order the service gave them.
  QList<ClubMemberOut> roles;

  // Signed in means both a token and an account.
  bool isSignedIn() const { return accessToken.has_value() && user.has_value(); }
  // The roles that let the account manage their club, in the order of the roles.
  QList<ClubMemberOut> adminClubs() const;
  bool hasClubAdminRole() const;

  // "admin_club", "staff_recepcion" and "tournament_admin" make a club manageable.
  static bool isManagingRole(const QString &role);
};
