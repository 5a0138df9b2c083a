#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of sign-in, club registration and token refresh.
struct Token {
  QString accessToken{};
  // None or empty: the refresh token already stored stays in use.
  std::optional<QString> refreshToken{};
  std::optional<QString> clubId{};

  static const RecordFields<Token> &fields();
  static Token fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const Token &, const Token &) = default;
};

// The signed-in account ("/auth/me").
struct UserOut {
  QString id{};
  std::optional<QString> email{};
  bool emailVerified = false;
  QDateTime createdAt{};

  static const RecordFields<UserOut> &fields();
  static UserOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const UserOut &, const UserOut &) = default;
};

// One club role of the signed-in account ("/auth/me/club-roles").
struct ClubMemberOut {
  QString userId{};
  QString clubId{};
  // "admin_club", "staff_recepcion" and "tournament_admin" can manage the club; others cannot.
  QString role{};
  QDateTime createdAt{};

  static const RecordFields<ClubMemberOut> &fields();
  static ClubMemberOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const ClubMemberOut &, const ClubMemberOut &) = default;
};
