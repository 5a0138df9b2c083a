#pragma once

#include "models/booking_records.h"

#include <QWidget>

#include <functional>

class BookingCompactTile;
class QMenu;
class QTimer;

// The booking's menu: "Ver detalle" and, while the booking is booked, "Cancelar"; an item
// closes the menu, then runs its action.
QMenu *makeBookingMenu(const BookingOut &booking, std::function<void()> onCancel,
                       std::function<void()> onOpen, QWidget *parent);

// A compact tile with the booking's menu: "Ver detalle" and, while the booking is booked,
// "Cancelar". A tap is the tile's own (callers give it the same action as onOpen); a long press
// or a secondary click opens the menu beside the tile, or closes it when it is open.
class BookingContextMenu : public QWidget {
  Q_OBJECT
public:
  BookingContextMenu(const BookingOut &booking, std::function<void()> onCancel,
                     std::function<void()> onOpen, BookingCompactTile *child,
                     QWidget *parent = nullptr);

  BookingCompactTile *tile() const { return tile_; }
  QMenu *menu() const { return menu_; }
  // Runs out after the pointer has been held down on the tile for the platform's long-press
  // time; the press then opens the menu instead of tapping.
  QTimer *longPressTimer() const { return hold_; }
  void toggleMenu();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  void longPressed();

  BookingOut booking_;
  BookingCompactTile *tile_;
  QMenu *menu_;
  QTimer *hold_;
  QPoint pressAt_;
};
