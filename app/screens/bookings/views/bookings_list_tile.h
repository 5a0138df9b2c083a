#pragma once

#include "models/booking_records.h"

#include <QColor>
#include <QWidget>

#include <functional>

// One booking of a list of tiles: its compact tile inside the booking's menu. The tile opens
// the booking on a tap; the menu offers its detail and, while it is booked, its cancellation.
class BookingsListTile : public QWidget {
  Q_OBJECT
public:
  struct Values {
    BookingOut booking;
    // "Cancha" when the court is not known.
    QString courtName;
    QColor accent;

    friend bool operator==(const Values &, const Values &) = default;
  };

  BookingsListTile(Values values, std::function<void(const BookingOut &)> onOpen,
                   std::function<void(const BookingOut &)> onCancel, QWidget *parent = nullptr);

  // A tile shows values as built: new values build a new one in its place.
  void update(const Values &values);
  const Values &values() const { return values_; }
  QWidget *tile() const { return tile_; }

private:
  void build();

  Values values_;
  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const BookingOut &)> onCancel_;
  QWidget *tile_ = nullptr;
};

// The booking's status and origin as the table shows them.
QWidget *makeBookingsListStatusCell(const QString &status, QWidget *parent = nullptr);
QWidget *makeBookingsListOriginCell(const QString &origin, QWidget *parent = nullptr);
