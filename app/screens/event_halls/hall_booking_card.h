#pragma once

#include "models/event_hall_records.h"

#include <QMetaType>

// One booking of the list as its card shows it, with the actions it offers now.
struct HallBookingCard {
  EventHallBookingOut booking;
  bool canCancel = false;
  bool canCollect = false;

  friend bool operator==(const HallBookingCard &, const HallBookingCard &) = default;
};
Q_DECLARE_METATYPE(HallBookingCard)

enum class HallBookingAction { none, cancel, collect };
