#pragma once

#include "core/ui/keyed_list.h"
#include "models/booking_records.h"
#include "screens/bookings/views/bookings_list_tile.h"

#include <QDate>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

// One entry of a list of tiles: a day's heading with its count, or a booking.
struct BookingsTileListEntry {
  std::optional<QDate> day;
  int count = 0;
  std::optional<BookingsListTile::Values> tile;
};

// A scrolling column of booking tiles, optionally under day headings. Entries are kept by
// key, so a tile stays put while the list around it changes.
class BookingsTileList : public QScrollArea {
  Q_OBJECT
public:
  BookingsTileList(std::function<void(const BookingOut &)> onOpen,
                   std::function<void(const BookingOut &)> onCancel, QWidget *parent = nullptr);
  ~BookingsTileList() override;

  void setEntries(const QList<BookingsTileListEntry> &entries);
  void setHorizontalPadding(int padding);
  // The shown widgets in order: BookingsDayHeader and BookingsListTile.
  QList<QWidget *> shownWidgets() const;

private:
  QVBoxLayout *outer_;
  QVBoxLayout *rows_;
  std::unique_ptr<KeyedList<BookingsTileListEntry, QWidget>> list_;
};
