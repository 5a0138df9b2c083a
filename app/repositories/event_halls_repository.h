#pragma once

#include "core/http/http_client.h"
#include "models/event_hall_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A hall as the hall form creates or replaces it: every key is always sent, a missing
// description, capacity or amenities as null.
struct EventHallInput {
  QString name{};
  std::optional<QString> description{};
  std::optional<int> capacity{};
  qint64 pricePerHourCents = 0;
  qint64 depositCents = 0;
  int minBookingMinutes = 60;
  int bookingIncrementMinutes = 60;
  int cancellationCutoffHours = 24;
  std::optional<QString> amenities{};
  bool isActive = true;
};

class EventHallsRepository {
public:
  explicit EventHallsRepository(std::shared_ptr<HttpClient> client);

  // Inactive halls included.
  QCoro::Task<QList<EventHallOut>> listHalls(const QString &clubId) const;
  QCoro::Task<EventHallOut> createHall(const QString &clubId, const EventHallInput &hall) const;
  QCoro::Task<EventHallOut> updateHall(const QString &clubId, const QString &hallId,
                                       const EventHallInput &hall) const;
  QCoro::Task<> deleteHall(const QString &clubId, const QString &hallId) const;
  // The week as given, in its order.
  QCoro::Task<EventHallOut> replaceSchedules(const QString &clubId, const QString &hallId,
                                             const QList<EventHallScheduleOut> &schedules) const;
  // The image's own bytes.
  QCoro::Task<EventHallPhotoOut> uploadPhoto(const QString &clubId, const QString &hallId,
                                             const QByteArray &image) const;
  QCoro::Task<> deletePhoto(const QString &clubId, const QString &hallId,
                            const QString &photoId) const;

  // Cancelled bookings included.
  QCoro::Task<QList<EventHallBookingOut>> listHallBookings(const QString &clubId) const;
  // The booking as cancelled.
  QCoro::Task<EventHallBookingOut> cancelHallBooking(const QString &clubId,
                                                     const QString &hallBookingId) const;
  QCoro::Task<EventHallBalance> getHallBookingBalance(const QString &clubId,
                                                      const QString &hallBookingId) const;
  // `paymentMethod` is "cash" or "transfer".
  QCoro::Task<> collectHallBookingBalance(const QString &clubId, const QString &hallBookingId,
                                          const QString &paymentMethod) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
