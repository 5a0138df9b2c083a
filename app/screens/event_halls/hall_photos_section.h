#pragma once

#include "models/event_hall_records.h"
#include "screens/event_halls/hall_photo_tile.h"

#include <QList>
#include <QWidget>

#include <functional>

class FlowLayout;
class QLabel;
class QToolButton;

// The photos of the hall form: for a hall not saved yet, a note that photos come after the
// first save; for a stored hall, a square per photo with its close button, then the tile that
// adds one. It only shows the photos it is given and calls back.
class HallPhotosSection : public QWidget {
  Q_OBJECT

public:
  HallPhotosSection(std::function<void()> onAdd,
                    std::function<void(const EventHallPhotoOut &)> onDelete,
                    QWidget *parent = nullptr);

  // `stored` is false until the hall exists on the service; `looks` go with the photos, one
  // each; `busy` while a write runs.
  void update(bool stored, const QList<EventHallPhotoOut> &photos,
              const QList<HallPhotoLook> &looks, bool busy);
  // The photos' squares, in their order.
  QList<HallPhotoTile *> tiles() const;

  QToolButton *addTile() const { return add_; }
  // The close buttons, in the photos' order.
  QList<QToolButton *> closeButtons() const;

private:
  void rebuild(const QList<EventHallPhotoOut> &photos);

  std::function<void()> onAdd_;
  std::function<void(const EventHallPhotoOut &)> onDelete_;
  QWidget *note_;
  QWidget *grid_;
  FlowLayout *flow_;
  QToolButton *add_;
  QList<QWidget *> thumbs_;
  QList<EventHallPhotoOut> shown_;
};
