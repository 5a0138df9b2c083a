#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of sign-in, club registration and token refresh.
struct Token {
  QString accessToken;
  // None or empty: the refresh token already stored stays in use.
  std::optional<QString> refreshToken;
  std::optional<QString> clubId;

  static Token fromJson(const QJsonObject &json);
};

// The signed-in account ("/auth/me").
struct UserOut {
  QString id;
  std::optional<QString> email;
  bool emailVerified = false;
  QDateTime createdAt;

  static UserOut fromJson(const QJsonObject &json);
};

// One club role of the signed-in account ("/auth/me/club-roles").
struct ClubMemberOut {
  QString userId;
  QString clubId;
  // "admin_club", "staff_recepcion" and "tournament_admin" can manage the club; others cannot.
  QString role;
  QDateTime createdAt;

  static ClubMemberOut fromJson(const QJsonObject &json);
};
