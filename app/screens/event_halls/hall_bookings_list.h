#pragma once

#include "screens/event_halls/hall_booking_card.h"
#include "widgets/kit_card_list_view.h"

#include <QList>

#include <functional>

class HallBookingCardDelegate;

// The bookings of one tab as cards, painted as rows of one list so that a club's whole history
// of events stays quick. A card's buttons, or its menu (the secondary click or the menu key),
// ask for its actions; a card whose action runs offers none until it ends.
class HallBookingsList : public KitCardListView {
  Q_OBJECT
public:
  using OnAction = std::function<void(const EventHallBookingOut &, HallBookingAction)>;

  using IsBusy = std::function<bool(const QString &bookingId)>;

  HallBookingsList(OnAction onAction, IsBusy isBusy, QWidget *parent = nullptr);

  void setCards(const QList<HallBookingCard> &cards);
  // The card of a booking, or null when this tab does not show it.
  const HallBookingCard *cardOf(const QString &bookingId) const;
  // Whether the booking's action is on its way: its buttons and menu are off meanwhile.
  bool isBusy(const QString &bookingId) const { return isBusy_ && isBusy_(bookingId); }
  // Where a card's button is, in the viewport; empty when it is not shown.
  QRect buttonRect(const QString &bookingId, HallBookingAction action) const;
  static QString keyOf(const QString &bookingId);

protected:
  void itemClicked(const QModelIndex &index, const QPoint &at) override;

private:
  void act(const QString &key, HallBookingAction action);
  void openMenu(const QString &key, const QPoint &at);
  const HallBookingCard *cardAt(const QString &key) const;

  OnAction onAction_;
  IsBusy isBusy_;
  HallBookingCardDelegate *delegate_;
};
