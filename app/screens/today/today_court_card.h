#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"
#include "screens/today/today_panel.h"

#include <QDateTime>

#include <optional>

class ElidedLabel;
class FlowLayout;
class IconLabel;
class QLabel;
class StatusBadge;
class Pill;

// One court on the day view: free, or in play with the booking's times, the minutes left and
// who plays. Only a court in play answers a tap.
class TodayCourtCard : public TodayPanel {
  Q_OBJECT
public:
  explicit TodayCourtCard(QWidget *parent = nullptr);
  void update(const CourtOut &court, const std::optional<BookingOut> &inPlay, const QDateTime &now);
  const CourtOut &court() const { return court_; }
  const std::optional<BookingOut> &booking() const { return booking_; }

  QLabel *timesLabel() const { return times_; }
  QLabel *minutesLabel() const { return minutes_; }
  StatusBadge *statusPill() const { return pill_; }
  // The gold tag of a tournament's booking, hidden otherwise.
  Pill *tournamentTag() const { return tag_; }
  // One chip per player, in their order.
  QStringList playerChips() const;
  // The booking's label when nobody is known by name, hidden otherwise.
  QLabel *plainNameLabel() const { return plainName_; }

signals:
  void opened(const BookingOut &booking, const CourtOut &court);

private:
  void showPlayers(const QStringList &names);

  CourtOut court_;
  std::optional<BookingOut> booking_;
  IconLabel *dot_;
  ElidedLabel *name_;
  StatusBadge *pill_;
  QLabel *available_;
  QWidget *occupied_;
  QLabel *times_;
  QLabel *minutes_;
  Pill *tag_;
  QWidget *players_;
  FlowLayout *playersRow_;
  QLabel *plainName_;
  QStringList shownPlayers_;
};
