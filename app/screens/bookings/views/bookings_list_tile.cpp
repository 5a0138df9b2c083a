#include "screens/bookings/views/bookings_list_tile.h"

#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/booking_context_menu.h"
#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"

#include <QVBoxLayout>

BookingsListTile::BookingsListTile(Values values, std::function<void(const BookingOut &)> onOpen,
                                   std::function<void(const BookingOut &)> onCancel,
                                   QWidget *parent)
    : QWidget(parent), values_(std::move(values)), onOpen_(std::move(onOpen)),
      onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("bookingsListTile"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  build();
}

void BookingsListTile::update(const Values &values) {
  if (values == values_) {
    return;
  }
  values_ = values;
  build();
}

void BookingsListTile::build() {
  delete tile_;
  const BookingOut booking = values_.booking;
  const auto open = [onOpen = onOpen_, booking] {
    if (onOpen) {
      onOpen(booking);
    }
  };
  const auto cancel = [onCancel = onCancel_, booking] {
    if (onCancel) {
      onCancel(booking);
    }
  };
  auto *compact = new BookingCompactTile(booking, values_.courtName, open, values_.accent);
  auto *menu = new BookingContextMenu(booking, cancel, open, compact, this);
  layout()->addWidget(menu);
  tile_ = menu;
}

QWidget *makeBookingsListStatusCell(const QString &status, QWidget *parent) {
  return new BookingStatusBadge(status, parent);
}

QWidget *makeBookingsListOriginCell(const QString &origin, QWidget *parent) {
  return new BookingOriginChip(origin, parent);
}
