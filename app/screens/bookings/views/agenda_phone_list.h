#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QList>
#include <QStackedWidget>
#include <QTime>

#include <functional>

class AgendaListRow;
class EmptyStateCard;
class BookingsTabChip;
class QScrollArea;

// A phone's day with many courts: one section per court in the given order, with the court's
// name and count, a "Reservar" pill that proposes the court at the time of now, and the court's
// bookings as rows ("Sin reservas" when it has none). With no booking on any court the whole
// list is an empty state.
class AgendaPhoneList : public QStackedWidget {
  Q_OBJECT
public:
  explicit AgendaPhoneList(QWidget *parent = nullptr);

  // `bookings`: the day's booked bookings by start.
  void setDay(const QList<BookingOut> &bookings, const QList<CourtOut> &courts);
  void setOnOpen(std::function<void(const BookingOut &)> onOpen);
  void setOnFreeSlotTap(std::function<void(const QString &courtId, const QTime &time)> onTap);

  bool showsEmptyState() const;
  EmptyStateCard *emptyState() const { return empty_; }
  QList<BookingsTabChip *> reserveButtons() const { return reserve_; }
  // Each section's rows, in the order of the courts.
  QList<QList<AgendaListRow *>> rows() const { return rows_; }

private:
  QWidget *section(const CourtOut &court, int position, const QList<BookingOut> &own);

  EmptyStateCard *empty_;
  QScrollArea *scroll_;
  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const QString &, const QTime &)> onFreeSlotTap_;
  QList<BookingsTabChip *> reserve_;
  QList<QList<AgendaListRow *>> rows_;
};
