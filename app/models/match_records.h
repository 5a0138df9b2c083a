#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Matches the club creates at the desk, and open matches looking for players. Times without a
// zone are the computer's own wall-clock time.

struct MatchOut {
  QString id{};
  // None while the match has no court time.
  std::optional<QDateTime> startsAt{};
  QDateTime createdAt{};

  static const RecordFields<MatchOut> &fields();
  static MatchOut fromJson(const QJsonObject &json);

  friend bool operator==(const MatchOut &, const MatchOut &) = default;
};

// A player in an open match.
struct UserSummary {
  QString id{};
  QString displayName{};
  std::optional<QString> avatarUrl{};

  static const RecordFields<UserSummary> &fields();
  static UserSummary fromJson(const QJsonObject &json);

  friend bool operator==(const UserSummary &, const UserSummary &) = default;
};

// A guest without an account. Its phone must come, though it is not kept.
struct ExternalGuestOut {
  QString id{};
  QString name{};

  static const RecordFields<ExternalGuestOut> &fields();
  static ExternalGuestOut fromJson(const QJsonObject &json);

  friend bool operator==(const ExternalGuestOut &, const ExternalGuestOut &) = default;
};

struct OpenMatchOut {
  QString id{};
  std::optional<QString> courtName{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  int minCategoryLevel = 0;
  int maxCategoryLevel = 0;
  // "masculino", "femenino" or "mixto"; none: no preference.
  std::optional<QString> genderType{};
  QDateTime createdAt{};
  QStringList participantUserIds{};
  QList<UserSummary> participants{};
  QList<ExternalGuestOut> externalGuests{};

  // Four places taken by players' ids and guests; the "participants" are the same players again.
  bool isFull() const { return participantUserIds.size() + externalGuests.size() >= 4; }

  static const RecordFields<OpenMatchOut> &fields();
  static OpenMatchOut fromJson(const QJsonObject &json);

  friend bool operator==(const OpenMatchOut &, const OpenMatchOut &) = default;
};
