#pragma once

#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "models/event_hall_records.h"
#include "screens/event_halls/hall_photo_tile.h"
#include "widgets/page.h"

#include <memory>

class EmptyStateCard;
class HallCard;
class QVBoxLayout;

// A hall as its card shows it: the record and the look of its main photo.
struct HallCardItem {
  EventHallOut hall;
  HallPhotoLook photo;
};

// The settings page of the club's event halls: a card per hall, inactive ones too, in the
// service's order, leading to the hall form, with the ways to a new hall and to the bookings.
// It holds nothing of its own; everything comes from the halls list, which it watches.
class EventHallsScreen : public Screen {
  Q_OBJECT

public:
  explicit EventHallsScreen(QWidget *parent = nullptr);
  ~EventHallsScreen() override;

  Page *frame() const { return frame_; }
  QList<HallCard *> cards() const;

protected:
  void render() override;

private:
  // Watches the download of the hall's first photo, if it has one.
  HallPhotoLook photoOf(const EventHallOut &hall);

  Page *frame_;
  EmptyStateCard *emptyCard_;
  QWidget *cardsBox_;
  std::unique_ptr<KeyedList<HallCardItem, HallCard>> cards_;
};
