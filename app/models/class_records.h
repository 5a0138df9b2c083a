#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Classes: kinds of class, their weekly slots with coaches and courts, the dated sessions, the
// players' bookings, students, subscriptions and monthly plans. Days of the week run from 0
// (Monday) to 6 (Sunday). Times without a zone are the computer's own wall-clock time, unlike
// bookings and event halls, whose times without a zone are UTC.

struct ClassTypeOut {
  QString id{};
  QString name{};
  int durationMinutes = 0;
  qint64 priceCents = 0;
  // Players per class.
  int capacity = 0;
  QDateTime createdAt{};

  static const RecordFields<ClassTypeOut> &fields();
  static ClassTypeOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassTypeOut &, const ClassTypeOut &) = default;
};

// One coach and the court where they teach a weekly slot.
struct TemplateCoachLineOut {
  QString id{};
  QString courtId{};
  std::optional<QString> coachName{};

  static const RecordFields<TemplateCoachLineOut> &fields();
  static TemplateCoachLineOut fromJson(const QJsonObject &json);

  friend bool operator==(const TemplateCoachLineOut &, const TemplateCoachLineOut &) = default;
};

struct ClassSlotTemplateOut {
  QString id{};
  QString classTypeId{};
  int dayOfWeek = 0;
  // "HH:mm".
  QString startTime{};
  int durationMinutes = 0;
  qint64 pricePerPersonCents = 0;
  // "both" (monthly plan or single class), "monthly" or "single".
  QString saleMode = QStringLiteral("both");
  bool active = true;
  QDateTime createdAt{};
  QList<TemplateCoachLineOut> coaches{};

  static const RecordFields<ClassSlotTemplateOut> &fields();
  static ClassSlotTemplateOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassSlotTemplateOut &, const ClassSlotTemplateOut &) = default;
};

struct ClubCoachOut {
  QString userId{};
  std::optional<QString> displayName{};
  std::optional<QString> avatarUrl{};
  std::optional<double> ratingAvg{};
  int ratingCount = 0;

  static const RecordFields<ClubCoachOut> &fields();
  static ClubCoachOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClubCoachOut &, const ClubCoachOut &) = default;
};

struct ClassSessionWithStatsOut {
  QString id{};
  QDateTime startsAt{};
  int capacity = 0;
  qint64 priceCents = 0;
  int bookedCount = 0;
  qint64 revenueCents = 0;
  // Revenue if every place were taken.
  qint64 maxRevenueCents = 0;
  int waitlistCount = 0;

  static const RecordFields<ClassSessionWithStatsOut> &fields();
  static ClassSessionWithStatsOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassSessionWithStatsOut &,
                         const ClassSessionWithStatsOut &) = default;
};

struct ClassBookingOut {
  QString id{};
  QString classSessionId{};
  QString userId{};
  // None: a single class ("Suelto").
  std::optional<QString> subscriptionId{};
  // "booked", "attended", "no_show"...
  QString status{};

  static const RecordFields<ClassBookingOut> &fields();
  static ClassBookingOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassBookingOut &, const ClassBookingOut &) = default;
};

struct ClassStudentSummaryOut {
  QString userId{};
  std::optional<QString> displayName{};
  std::optional<QString> avatarUrl{};
  int activeSubscriptionCount = 0;
  int upcomingBookingsCount = 0;
  int totalAttendedLast30d = 0;
  std::optional<QDateTime> nextClassAt{};

  static const RecordFields<ClassStudentSummaryOut> &fields();
  static ClassStudentSummaryOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassStudentSummaryOut &, const ClassStudentSummaryOut &) = default;
};

struct ClassStudentBookingOut {
  QString status{};
  QDateTime startsAt{};
  std::optional<QString> subscriptionId{};
  qint64 priceCents = 0;

  static const RecordFields<ClassStudentBookingOut> &fields();
  static ClassStudentBookingOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassStudentBookingOut &, const ClassStudentBookingOut &) = default;
};

struct ClassSubscriptionOut {
  QString id{};
  QString userId{};
  QString status{};
  // End of the month paid for.
  std::optional<QDateTime> currentPeriodEnd{};
  QDateTime createdAt{};

  static const RecordFields<ClassSubscriptionOut> &fields();
  static ClassSubscriptionOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassSubscriptionOut &, const ClassSubscriptionOut &) = default;
};

struct ClassStudentDetailOut {
  QString userId{};
  std::optional<QString> displayName{};
  std::optional<QString> avatarUrl{};
  std::optional<QString> city{};
  std::optional<QString> province{};
  QList<ClassStudentBookingOut> upcomingBookings{};
  QList<ClassStudentBookingOut> pastBookings{};
  QList<ClassSubscriptionOut> subscriptions{};

  static const RecordFields<ClassStudentDetailOut> &fields();
  static ClassStudentDetailOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassStudentDetailOut &, const ClassStudentDetailOut &) = default;
};

struct ClassMembershipPlanOut {
  QString id{};
  QString name{};
  // "monthly".
  QString billingPeriod{};
  qint64 priceCents = 0;
  std::optional<int> sessionsPerWeek{};
  QDateTime createdAt{};

  static const RecordFields<ClassMembershipPlanOut> &fields();
  static ClassMembershipPlanOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClassMembershipPlanOut &, const ClassMembershipPlanOut &) = default;
};
