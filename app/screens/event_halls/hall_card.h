#pragma once

#include "models/event_hall_records.h"
#include "screens/event_halls/hall_photo_tile.h"

#include <QWidget>

#include <functional>

class Pill;
class QLabel;

// One hall of the halls list: its picture tile, its name with "Activo" or "Inactivo", its price
// line and, when known, how many it holds and what it offers. A tap anywhere opens the hall.
class HallCard : public QWidget {
  Q_OBJECT

public:
  explicit HallCard(std::function<void()> onTap, QWidget *parent = nullptr);

  void update(const EventHallOut &hall, const HallPhotoLook &photo);
  QLabel *nameLabel() const { return name_; }
  Pill *statePill() const { return state_; }
  QLabel *priceLabel() const { return price_; }
  QLabel *detailsLabel() const { return details_; }
  HallPhotoTile *picture() const { return picture_; }

private:
  HallPhotoTile *picture_;
  QLabel *name_;
  Pill *state_;
  QLabel *price_;
  QLabel *details_;
};
