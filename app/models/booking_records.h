#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Court bookings, what is still owed on one, and the players waiting for a court time, a fixed
// weekly slot or a place in a class. A booking's times without a zone are UTC; a waiting
// player's are the club's wall-clock time.

struct BookingOut {
  QString id{};
  QString courtId{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  // "booked", "cancelled", "completed" or "no_show".
  QString status{};
  QDateTime createdAt{};
  QStringList participantUserIds{};
  QStringList participantDisplayNames{};
  // The walk-in customer of a booking made at the desk.
  std::optional<QString> externalCustomerName{};
  std::optional<QString> externalCustomerPhone{};
  std::optional<QString> externalNotes{};
  bool isFixedSlot = false;
  std::optional<QString> fixedSlotId{};
  std::optional<QString> tournamentId{};
  std::optional<QString> tournamentName{};
  std::optional<QString> tournamentRoundLabel{};
  std::optional<qint64> depositAmountCents{};
  // "pending", "paid", "refunded" or "forfeited".
  std::optional<QString> depositStatus{};
  // "cash", "transfer" or "mercadopago".
  std::optional<QString> depositPaymentMethod{};
  std::optional<QString> depositPaymentId{};
  std::optional<QString> depositProofUrl{};

  // The label every booking view shows.
  QString displayName() const;
  bool isInProgress(const QDateTime &now) const;
  bool isUpcoming(const QDateTime &now,
                  std::chrono::milliseconds window = std::chrono::hours(1)) const;
  // A deposit paid in cash or by transfer that the club still has to confirm.
  bool canConfirmManualPayment() const;
  // "turno_fijo", "app" or "manual".
  QString origin() const;

  static const RecordFields<BookingOut> &fields();
  static BookingOut fromJson(const QJsonObject &json);

  friend bool operator==(const BookingOut &, const BookingOut &) = default;
};

// What is still owed on a booking.
struct BookingBalance {
  // None when the court has no price set.
  std::optional<qint64> totalCents{};
  qint64 paidCents = 0;
  std::optional<qint64> balanceCents{};

  static const RecordFields<BookingBalance> &fields();
  static BookingBalance fromJson(const QJsonObject &json);

  friend bool operator==(const BookingBalance &, const BookingBalance &) = default;
};

struct WaitlistEntryOut {
  QString id{};
  QString userId{};
  // "slot" a court time, "fixed" a fixed weekly slot, "class" a place in a class session.
  QString kind = QStringLiteral("slot");
  QDateTime startsAt{};
  QDateTime endsAt{};
  std::optional<QString> courtName{};
  std::optional<QString> userName{};

  bool isFixed() const { return kind == u"fixed"; }
  bool isClass() const { return kind == u"class"; }

  static const RecordFields<WaitlistEntryOut> &fields();
  static WaitlistEntryOut fromJson(const QJsonObject &json);

  friend bool operator==(const WaitlistEntryOut &, const WaitlistEntryOut &) = default;
};
