#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Event halls the club rents out, with their photos, weekly hours and bookings. Times without a
// zone are UTC, as in court bookings; days of the week run from 0 (Monday) to 6 (Sunday).

struct EventHallPhotoOut {
  // Any JSON value is taken as its text: the service has sent numbers.
  QString id{};
  QString url{};

  static const RecordFields<EventHallPhotoOut> &fields();
  static EventHallPhotoOut fromJson(const QJsonObject &json);

  friend bool operator==(const EventHallPhotoOut &, const EventHallPhotoOut &) = default;
};

// One weekday's hours; the hall form sends seven of them back.
struct EventHallScheduleOut {
  int dayOfWeek = 0;
  // "HH:mm".
  QString openTime = QStringLiteral("09:00");
  QString closeTime = QStringLiteral("23:00");
  bool isOpen = true;

  static const RecordFields<EventHallScheduleOut> &fields();
  static EventHallScheduleOut fromJson(const QJsonObject &json);
  QJsonObject toJson() const;

  friend bool operator==(const EventHallScheduleOut &, const EventHallScheduleOut &) = default;
};

struct EventHallOut {
  QString id{};
  QString name{};
  std::optional<QString> description{};
  // Guests it holds.
  std::optional<int> capacity{};
  qint64 pricePerHourCents = 0;
  qint64 depositCents = 0;
  int minBookingMinutes = 60;
  // Step in which a booking can be lengthened.
  int bookingIncrementMinutes = 60;
  int cancellationCutoffHours = 24;
  std::optional<QString> amenities{};
  bool isActive = true;
  QDateTime createdAt{};
  QList<EventHallPhotoOut> photos{};
  QList<EventHallScheduleOut> schedules{};

  // The first photo's address (empty when it has none); none without photos.
  std::optional<QString> mainPhotoUrl() const {
    return photos.isEmpty() ? std::nullopt : std::optional(photos.first().url);
  }

  static const RecordFields<EventHallOut> &fields();
  static EventHallOut fromJson(const QJsonObject &json);

  friend bool operator==(const EventHallOut &, const EventHallOut &) = default;
};

struct EventHallBookingOut {
  QString id{};
  QString hallName{};
  std::optional<QString> userId{};
  std::optional<QString> userName{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  // "booked", or "cancelled".
  QString status = QStringLiteral("booked");
  qint64 totalPriceCents = 0;
  qint64 depositCents = 0;
  std::optional<QString> notes{};
  std::optional<int> guestCount{};
  // The deposit's payment; "paid" once paid.
  std::optional<QString> paymentStatus{};
  QDateTime createdAt{};

  // Whole minutes, any remaining seconds dropped.
  qint64 durationMinutes() const { return startsAt.secsTo(endsAt) / 60; }
  bool isCancelled() const { return status == u"cancelled"; }

  static const RecordFields<EventHallBookingOut> &fields();
  static EventHallBookingOut fromJson(const QJsonObject &json);

  friend bool operator==(const EventHallBookingOut &, const EventHallBookingOut &) = default;
};

// What is still owed on a hall booking; every amount defaults to 0.
struct EventHallBalance {
  qint64 totalCents = 0;
  qint64 paidCents = 0;
  qint64 balanceCents = 0;

  static const RecordFields<EventHallBalance> &fields();
  static EventHallBalance fromJson(const QJsonObject &json);

  friend bool operator==(const EventHallBalance &, const EventHallBalance &) = default;
};
