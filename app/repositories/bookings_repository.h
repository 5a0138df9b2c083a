#pragma once

#include "core/http/http_client.h"
#include "models/booking_records.h"
#include "models/player_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The bounds of a list of bookings, as texts that go out unchanged: full UTC times or days
// "yyyy-MM-dd", the service takes both.
struct BookingsQuery {
  std::optional<QString> fromDate{};
  std::optional<QString> toDate{};
};

// A booking for app players.
struct NewBookingInput {
  QString courtId{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  QStringList participantUserIds{};
};

// A booking made at the desk for a walk-in customer, maybe repeated as a fixed slot.
struct ManualBookingInput {
  QString courtId{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  // Sent as they are, none as null: callers trim them and pass none for an empty field.
  std::optional<QString> customerName{};
  std::optional<QString> customerPhone{};
  std::optional<QString> notes{};
  bool recurrenceEnabled = false;
  // "daily", "weekly" or "monthly".
  QString recurrenceType = QStringLiteral("weekly");
  // "indefinite", "until_date" or "max_occurrences".
  QString endMode = QStringLiteral("indefinite");
  std::optional<int> maxOccurrences{};
};

class BookingsRepository {
public:
  explicit BookingsRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<BookingOut>> listBookings(const QString &clubId,
                                              const BookingsQuery &query = {}) const;
  QCoro::Task<BookingOut> createBooking(const QString &clubId,
                                        const NewBookingInput &booking) const;
  QCoro::Task<BookingOut> createManualBooking(const QString &clubId,
                                              const ManualBookingInput &booking) const;
  QCoro::Task<BookingOut> rescheduleBooking(const QString &clubId, const QString &bookingId,
                                            const QDateTime &startsAt,
                                            const QDateTime &endsAt) const;
  QCoro::Task<> cancelBooking(const QString &clubId, const QString &bookingId) const;
  QCoro::Task<BookingBalance> getBookingBalance(const QString &clubId,
                                                const QString &bookingId) const;
  // "cash" or "transfer".
  QCoro::Task<> collectBookingBalance(const QString &clubId, const QString &bookingId,
                                      const QString &paymentMethod) const;
  // A deposit paid in cash or by transfer, by its payment's id.
  QCoro::Task<> confirmManualPayment(const QString &paymentId) const;
  // Ends the whole weekly series.
  QCoro::Task<> cancelFixedSlot(const QString &clubId, const QString &fixedSlotId) const;
  // Skips the one date on which the occurrence starting at `occurrenceStart` is played: the
  // club's own calendar date, so a late evening never skips the next day.
  QCoro::Task<> cancelFixedSlotOccurrence(const QString &clubId, const QString &fixedSlotId,
                                          const QDateTime &occurrenceStart) const;
  QCoro::Task<QList<PlayerSearchResult>> searchPlayers(const QString &clubId,
                                                       const QString &text) const;
  // The whole club's waitlist; no answer at all is an empty one.
  QCoro::Task<QList<WaitlistEntryOut>> listWaitlist(const QString &clubId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
