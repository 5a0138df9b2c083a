#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The club itself, as almost every screen reads it from the selected club's record.
struct ClubOut {
  QString id{};
  QString name{};
  QString city{};
  // IANA name, such as "America/Argentina/Buenos_Aires".
  QString timezone{};
  std::optional<QString> instagram{};
  std::optional<QString> facebook{};
  std::optional<QString> whatsapp{};
  std::optional<QString> logoUrl{};
  std::optional<QString> iconUrl{};
  // "#RRGGBB" texts, in the club's order.
  QStringList brandColors{};
  bool onboardingCompleted = false;
  QString verificationStatus = QStringLiteral("verified");
  // A hidden club does not appear to players and cannot be booked.
  bool isVisible = true;
  int classCancellationHours = 24;
  QDateTime createdAt{};

  bool isVerified() const { return verificationStatus == QLatin1StringView("verified"); }

  static const RecordFields<ClubOut> &fields();
  static ClubOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const ClubOut &, const ClubOut &) = default;
};
