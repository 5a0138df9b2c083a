#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/event_hall_records.h"
#include "screens/event_halls/hall_booking_card.h"
#include "screens/event_halls/hall_booking_rules.h"

#include <QString>

#include <map>
#include <memory>

class AsyncContent;
class Page;
class HallBookingsList;
class QWidget;

// The agenda of the bookings players made for the club's event halls: upcoming, past and
// cancelled, each card with its total and deposit, and the desk's two actions, collecting the
// balance and cancelling a booking that has not ended. It keeps only the tab shown and the
// actions on their way, one per booking.
class EventHallBookingsScreen : public Screen {
  Q_OBJECT

public:
  explicit EventHallBookingsScreen(QWidget *parent = nullptr);
  ~EventHallBookingsScreen() override;

  HallBookingFilter filter() const { return filter_; }
  HallBookingsList *list() const { return list_; }
  AsyncContent *content() const { return content_; }

protected:
  void render() override;

private:
  void setFilter(HallBookingFilter filter);
  void act(const EventHallBookingOut &booking, HallBookingAction action);
  void collect(const EventHallBookingOut &booking);
  void askToCollect(const EventHallBookingOut &booking, const QString &clubId,
                    const EventHallBalance &balance);
  void cancel(const EventHallBookingOut &booking);
  void tell(const QString &text);
  // A collection or a cancellation that failed; one that may have been taken says so.
  void tellWriteFailure(const ActionFailure &failure);

  QWidget *chips_;
  AsyncContent *content_;
  HallBookingsList *list_;
  Page *page_;
  HallBookingFilter filter_ = HallBookingFilter::upcoming;
  // One action at a time for a booking (its balance, its collection, its cancellation);
  // node-based, so each flag stays where it is.
  std::map<QString, ActionBusy> busy_;
};
