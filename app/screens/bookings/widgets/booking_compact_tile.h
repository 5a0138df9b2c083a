#pragma once

#include "models/booking_records.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

class BookingOriginChip;
class BookingStatusBadge;
class ElidedLabel;

// One booking as a row card: a side bar in the court's colour, the time range, the booking's
// name over its court, and its status and origin at the end. A booking in play has a green
// bar and time range whatever its court's colour. Shows values as built and calls back on a
// tap.
class BookingCompactTile : public QAbstractButton {
  Q_OBJECT
public:
  BookingCompactTile(const BookingOut &booking, const QString &courtName,
                     std::function<void()> onTap, const QColor &accentColor,
                     QWidget *parent = nullptr);

  const BookingOut &booking() const { return booking_; }
  bool isInProgress() const { return inProgress_; }
  QString timeText() const { return timeText_; }
  QColor timeColor() const;
  QColor sideBarColor() const;
  ElidedLabel *nameLabel() const { return name_; }
  ElidedLabel *courtLabel() const { return court_; }
  BookingStatusBadge *statusBadge() const { return status_; }
  BookingOriginChip *originChip() const { return origin_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont timeFont() const;

  BookingOut booking_;
  QColor accent_;
  bool inProgress_;
  QString timeText_;
  ElidedLabel *name_;
  ElidedLabel *court_;
  BookingStatusBadge *status_;
  BookingOriginChip *origin_;
};
