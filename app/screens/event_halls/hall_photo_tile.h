#pragma once

#include "core/state/async_value.h"

#include <QImage>
#include <QString>
#include <QWidget>

// What a hall's photo square shows: no photo (the celebration), the photo on its way or loaded
// (the picture, once there, cropped to fill), or a photo that could not be loaded (the broken
// image).
struct HallPhotoLook {
  enum class Kind { none, loading, shown, broken };
  Kind kind = Kind::none;
  QImage image{};

  friend bool operator==(const HallPhotoLook &a, const HallPhotoLook &b) {
    return a.kind == b.kind && a.image.cacheKey() == b.image.cacheKey();
  }
};

// The look of a photo at `url` from its download; an empty address counts as broken.
HallPhotoLook hallPhotoLook(const AsyncValue<QImage> &download);

// A square with rounded corners that paints a hall's photo as it is told.
class HallPhotoTile : public QWidget {
  Q_OBJECT
public:
  HallPhotoTile(int side, int radius, int iconSize, QWidget *parent = nullptr);

  void setLook(const HallPhotoLook &look);
  HallPhotoLook::Kind kind() const { return look_.kind; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  HallPhotoLook look_;
  int radius_;
  int iconSize_;
};
