#pragma once

#include "screens/event_halls/hall_booking_card.h"
#include "widgets/kit_list_delegate.h"

#include <QFont>
#include <QRect>

#include <functional>

// Paints a hall booking's card: the celebration tile, the customer, the day and times, the
// hall and guests, the total with the deposit's chip, the notes, the warning of a cancelled
// booking whose deposit was paid, and its "Cancelar reserva" and "Cobrar saldo" buttons,
// greyed while one of them runs.
class HallBookingCardDelegate : public KitListDelegate {
  Q_OBJECT
public:
  // Whether an action of a booking is on its way, asked as each card is painted.
  using IsBusy = std::function<bool(const QString &bookingId)>;

  explicit HallBookingCardDelegate(IsBusy isBusy, QObject *parent = nullptr);

  // The action whose button lies under `point`, in a row drawn in `rowRect`.
  HallBookingAction actionAt(const QRect &rowRect, const QModelIndex &index,
                             const QPoint &point) const;
  // Where a button is drawn in a row's rect; empty when the card has none.
  QRect buttonRect(const QRect &rowRect, const QModelIndex &index, HallBookingAction action) const;

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  struct Parts {
    QRect tile;
    QRect texts;
    QRect figures;
    QRect notes;
    QRect banner;
    QRect cancel;
    QRect collect;
  };
  Parts partsOf(const QRect &box, const HallBookingCard &card) const;
  CardButtonLook buttonLook() const;
  void paintButton(QPainter &painter, const QRect &rect, const QString &icon, const QString &text,
                   const QColor &colour, bool enabled) const;

  IsBusy isBusy_;
  QFont nameFont_;
  QFont lineFont_;
  QFont totalFont_;
  QFont chipFont_;
  QFont buttonFont_;
};
