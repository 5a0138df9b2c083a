#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QList>
#include <QScrollArea>

#include <functional>

class AgendaListRow;
class BookingsDayHeader;

// The bookings of a week or a month as one list: a heading with its count for each day that
// has bookings, in ascending order, then the day's bookings by start, each a row in its court's
// colour (the court's place among `courts`) with the court's name.
class AgendaWeekList : public QScrollArea {
  Q_OBJECT
public:
  explicit AgendaWeekList(QWidget *parent = nullptr);

  void setBookings(const QList<BookingOut> &bookings, const QList<CourtOut> &courts);
  void setOnOpen(std::function<void(const BookingOut &)> onOpen);

  QList<BookingsDayHeader *> dayHeaders() const { return headers_; }
  QList<AgendaListRow *> rows() const { return rows_; }

private:
  std::function<void(const BookingOut &)> onOpen_;
  QList<BookingsDayHeader *> headers_;
  QList<AgendaListRow *> rows_;
};
