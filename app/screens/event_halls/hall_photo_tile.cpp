/*
 * Turns the state of a photo's download into a look and paints that look in a rounded square.
 * hallPhotoLook chooses the look, setLook keeps it and asks for a repaint, and paintEvent draws
 * from the kept look alone, as the picture or as an icon.
 */
#include "screens/event_halls/hall_photo_tile.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>
#include <QPainterPath>

HallPhotoLook hallPhotoLook(const AsyncValue<QImage> &download) {
  // The value is asked for before the error, so a download that had both would still show its
  // picture.
  if (const QImage *image = download.valueOrNull()) {
    return {HallPhotoLook::Kind::shown, *image};
  }
  if (download.hasError()) {
    return {HallPhotoLook::Kind::broken, QImage()};
  }
  return {HallPhotoLook::Kind::loading, QImage()};
}

HallPhotoTile::HallPhotoTile(int side, int radius, int iconSize, QWidget *parent)
    : QWidget(parent), radius_(radius), iconSize_(iconSize) {
  setFixedSize(side, side);
}

void HallPhotoTile::setLook(const HallPhotoLook &look) {
  // Images are compared by cache key, not by pixels: cheap, but equal pixels loaded twice count as
  // a change and repaint.
  if (look == look_) {
    return;
  }
  look_ = look;
  update();
}

void HallPhotoTile::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), radius_, radius_);
  painter.fillPath(shape, theme::color(theme::colors::pageBackground));
  if (look_.kind == HallPhotoLook::Kind::shown && !look_.image.isNull()) {
    painter.setClipPath(shape);
    // The picture covers the whole tile and its overhang is split evenly: 200x100 in a tile of 64
    // becomes 128x64 at x = (64 - 128) / 2 = -32, and the clip cuts the rest.
    const QSize filled = look_.image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target((width() - filled.width()) / 2, (height() - filled.height()) / 2,
                       filled.width(), filled.height());
    painter.drawImage(target, look_.image);
    return;
  }
  QString icon;
  switch (look_.kind) {
  case HallPhotoLook::Kind::none:
    icon = QStringLiteral("celebration");
    break;
  case HallPhotoLook::Kind::broken:
    icon = QStringLiteral("broken_image");
    break;
  case HallPhotoLook::Kind::loading:
  // A shown look reaches this point only when its image is null, and then gets the same icon as a
  // loading one.
  case HallPhotoLook::Kind::shown:
    icon = QStringLiteral("image");
    break;
  }
  painter.setFont(materialIconFont(iconSize_));
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(rect(), Qt::AlignCenter, materialIconText(icon));
}
