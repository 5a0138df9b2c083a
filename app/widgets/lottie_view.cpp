/*
 * Loads an animation once, then turns one frame at a time into an image that paintEvent() merely
 * copies to the screen. The timer drives advance(), which renders the next frame and asks for a
 * repaint; showing and hiding the widget start and stop it. frame_ survives hiding, so playback
 * resumes where it stopped.
 */
#include "widgets/lottie_view.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

LottieView::LottieView(const QString &resource, QSize size, QWidget *parent)
    : QWidget(parent), size_(size) {
  setFixedSize(size);
  setAccessibleName(QStringLiteral("Animación del club"));
  QFile file(resource);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray json = file.readAll();
    // The cache key must be unique per resource; rlottie caches parsed animations by it.
    animation_ =
        rlottie::Animation::loadFromData(json.toStdString(), resource.toStdString(), "", false);
  }
  if (!animation_) {
    return;
  }
  const double rate = animation_->frameRate();
  // The interval is cut to whole milliseconds: 60 frames a second gives 16, and a rate of zero
  // falls back to 33.
  timer_.setInterval(rate > 0 ? int(1000.0 / rate) : 33);
  connect(&timer_, &QTimer::timeout, this, &LottieView::advance);
  renderFrame();
}

// Defined here because the header only forward declares rlottie::Animation, and unique_ptr needs
// the complete type to delete it.
LottieView::~LottieView() = default;

int LottieView::frameCount() const {
  return animation_ ? int(animation_->totalFrame()) : 0;
}

void LottieView::renderFrame() {
  if (!animation_ || size_.isEmpty()) {
    return;
  }
  // Read for each frame, so after a move to a screen with another scale the next frame is rendered
  // at the new resolution.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size_ * ratio;
  image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  image_.fill(Qt::transparent);
  rlottie::Surface surface(reinterpret_cast<uint32_t *>(image_.bits()), size_t(pixels.width()),
                           size_t(pixels.height()), size_t(image_.bytesPerLine()));
  animation_->renderSync(size_t(frame_), surface);
  image_.setDevicePixelRatio(ratio);
}

void LottieView::advance() {
  const int count = frameCount();
  // Wraps to the start: with 90 frames, 89 is followed by 0. The test also avoids a modulo by
  // zero.
  frame_ = count > 0 ? (frame_ + 1) % count : 0;
  renderFrame();
  update();
}

void LottieView::paintEvent(QPaintEvent *) {
  if (image_.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), image_);
}

// The animation only runs while it can be seen, so a hidden sign-in page costs nothing.
void LottieView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (animation_) {
    timer_.start();
  }
}

void LottieView::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  timer_.stop();
}
