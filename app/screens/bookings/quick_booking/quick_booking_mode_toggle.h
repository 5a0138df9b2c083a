#pragma once

#include "screens/bookings/quick_booking/quick_booking_mode.h"

#include <QFrame>

#include <functional>

class BookingsTabChip;

// The two tabs "Externa" and "Jugadores" of equal width; a tap reports its mode, also the one
// already chosen.
class QuickBookingModeToggle : public QFrame {
  Q_OBJECT
public:
  explicit QuickBookingModeToggle(std::function<void(QuickBookingMode)> onChoose,
                                  QWidget *parent = nullptr);

  void setMode(QuickBookingMode mode);
  BookingsTabChip *tab(QuickBookingMode mode) const;

private:
  BookingsTabChip *manual_;
  BookingsTabChip *players_;
};
