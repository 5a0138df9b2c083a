#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The club's playing facilities: courts with their free slots, weekly opening hours, price
// rules and closures. Times without a zone are the club's wall-clock time; days of the week
// run from 0 (Monday) to 6 (Sunday); times of day are "HH:mm".

struct CourtOut {
  QString id{};
  QString name{};
  bool isCovered = false;
  bool hasSyntheticGrass = true;
  bool hasBlindex = true;
  // "synthetic_grass", "concrete", "clay" or "carpet".
  QString surfaceType = QStringLiteral("synthetic_grass");
  // None when the court has no price of its own.
  std::optional<qint64> pricePerSlotCents{};
  bool isActive = true;
  QString firstSlotTime = QStringLiteral("08:00");
  int slotDurationMinutes = 90;
  QString lastSlotEndTime = QStringLiteral("23:00");
  QDateTime createdAt{};

  static const RecordFields<CourtOut> &fields();
  static CourtOut fromJson(const QJsonObject &json);

  friend bool operator==(const CourtOut &, const CourtOut &) = default;
};

struct CourtSlotOut {
  QDateTime startsAt{};
  QDateTime endsAt{};

  static const RecordFields<CourtSlotOut> &fields();
  static CourtSlotOut fromJson(const QJsonObject &json);

  friend bool operator==(const CourtSlotOut &, const CourtSlotOut &) = default;
};

// A court's free slots on one day.
struct CourtAvailableSlotsOut {
  // "slots" on the wire; the plain name is a Qt keyword.
  QList<CourtSlotOut> freeSlots{};

  static const RecordFields<CourtAvailableSlotsOut> &fields();
  static CourtAvailableSlotsOut fromJson(const QJsonObject &json);

  friend bool operator==(const CourtAvailableSlotsOut &, const CourtAvailableSlotsOut &) = default;
};

// One weekday's opening hours. A week being edited has rows with the id "".
struct ClubScheduleOut {
  QString id{};
  int dayOfWeek = 0;
  QString openTime{};
  QString closeTime{};
  bool isOpen = true;

  static const RecordFields<ClubScheduleOut> &fields();
  static ClubScheduleOut fromJson(const QJsonObject &json);
  // The day as it is sent: never its id.
  QJsonObject toJson() const;

  friend bool operator==(const ClubScheduleOut &, const ClubScheduleOut &) = default;
};

// The price of a slot starting within [startMinute, endMinute) of one weekday.
struct PricingRuleOut {
  QString id{};
  // None for every court.
  std::optional<QString> courtId{};
  int dayOfWeek = 0;
  int startMinute = 0;
  int endMinute = 0;
  qint64 priceCents = 0;
  QDateTime createdAt{};

  static const RecordFields<PricingRuleOut> &fields();
  static PricingRuleOut fromJson(const QJsonObject &json);

  friend bool operator==(const PricingRuleOut &, const PricingRuleOut &) = default;
};

// A period in which a court or the whole club takes no bookings. The answer names the court,
// but the record does not keep it.
struct CourtClosureOut {
  QString id{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  std::optional<QString> reason{};
  QDateTime createdAt{};

  static const RecordFields<CourtClosureOut> &fields();
  static CourtClosureOut fromJson(const QJsonObject &json);

  friend bool operator==(const CourtClosureOut &, const CourtClosureOut &) = default;
};
