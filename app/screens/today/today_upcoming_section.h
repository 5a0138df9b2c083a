#pragma once

#include "core/ui/keyed_list.h"
#include "models/booking_records.h"
#include "screens/today/today_list_row.h"

#include <QWidget>

#include <memory>

class ElidedLabel;
class QLabel;
class QVBoxLayout;
class TodayPanel;

// One booking about to start: its time, who booked and the court.
class TodayUpcomingRow : public TodayListRow {
  Q_OBJECT
public:
  TodayUpcomingRow(const BookingOut &booking, const QString &courtName, QWidget *parent = nullptr);
  void setBooking(const BookingOut &booking, const QString &courtName);
  QLabel *timeLabel() const { return time_; }
  ElidedLabel *nameLabel() const { return name_; }
  QLabel *courtLabel() const { return court_; }

private:
  QLabel *time_;
  ElidedLabel *name_;
  QLabel *court_;
};

// "Empiezan pronto": the bookings that start within the next hours, with a way to the bookings.
// It takes no room while none is about to start.
class TodayUpcomingSection : public QWidget {
  Q_OBJECT
public:
  struct Line {
    BookingOut booking;
    QString courtName;
  };

  explicit TodayUpcomingSection(QWidget *parent = nullptr);
  void update(const QList<Line> &lines);
  QList<TodayUpcomingRow *> rows() const;

signals:
  void bookingsRequested();

private:
  TodayPanel *panel_;
  QVBoxLayout *rowsLayout_;
  std::unique_ptr<KeyedList<Line, TodayUpcomingRow>> rows_;
};
