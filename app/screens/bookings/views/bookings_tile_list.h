#pragma once

#include "models/booking_records.h"
#include "screens/bookings/views/bookings_list_tile.h"
#include "widgets/kit_list_view.h"

#include <QDate>

#include <functional>
#include <optional>

class QMenu;

// One entry of a list of tiles: a day's heading with its count, or a booking.
struct BookingsTileListEntry {
  std::optional<QDate> day;
  int count = 0;
  std::optional<BookingsListTileValues> tile;
};

// A scrolling column of booking tiles, optionally under day headings, painted as rows of one
// list so that a month of thousands of bookings stays quick. Entries are kept by key, so a
// tile stays put, chosen and scrolled to, while the list around it changes. A tile opens its
// booking; its menu offers the detail and, while it is booked, the cancellation.
class BookingsTileList : public KitListView {
  Q_OBJECT
public:
  BookingsTileList(std::function<void(const BookingOut &)> onOpen,
                   std::function<void(const BookingOut &)> onCancel, QWidget *parent = nullptr);

  void setEntries(const QList<BookingsTileListEntry> &entries);
  void setHorizontalPadding(int padding);
  // The key of a booking's row and of a day's heading.
  static QString bookingKey(const QString &bookingId);
  static QString dayKey(const QDate &day);
  // The values of a booking's row, or null when it is not shown.
  const BookingsListTileValues *tileOf(const QString &bookingId) const;
  // The menu of the booking last asked for, while it is there.
  QMenu *menu() const;

private:
  const BookingsListTileValues *valuesAt(const QString &key) const;
  void openMenu(const QString &key, const QPoint &below);

  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const BookingOut &)> onCancel_;
  QMenu *menu_ = nullptr;
};
