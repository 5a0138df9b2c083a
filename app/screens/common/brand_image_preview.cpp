/*
 * Decides which picture a fixed-size frame shows, then paints it. update() takes the picked bytes
 * and the stored address, sets shows_ and asks for a repaint; paintEvent() reads shows_ to choose
 * between image_, storedImage_ and an icon. fetch() fills storedImage_ later from its callback, so
 * a download that ends while a picked image is on show is kept, and appears once the pick is
 * cleared.
 */
#include "screens/common/brand_image_preview.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/remote_image_fetch.h"

#include <QPainter>
#include <QPainterPath>

BrandImagePreview::BrandImagePreview(Shape shape, const QString &placeholderIcon,
                                     const BrandPreviewMetrics &metrics, QWidget *parent)
    : QWidget(parent), shape_(shape), placeholderIcon_(placeholderIcon), metrics_(metrics) {
  setFixedSize(sizeHint());
  setAccessibleName(QStringLiteral("Vista previa"));
}

QSize BrandImagePreview::sizeHint() const {
  return {metrics_.side, metrics_.height > 0 ? metrics_.height : metrics_.side};
}

void BrandImagePreview::update(const std::optional<QByteArray> &picked,
                               const std::optional<QString> &storedUrl) {
  const QString url = storedUrl.value_or(QString());
  if (picked) {
    // The bytes are decoded only when they differ from the last pick, so repeated calls with the
    // same pick cost a comparison and no decoding.
    if (picked_ != picked) {
      picked_ = picked;
      image_ = QImage::fromData(*picked);
    }
    shows_ = image_.isNull() ? Shows::broken : Shows::picked;
  } else {
    picked_.reset();
    image_ = QImage();
    if (url.isEmpty()) {
      // Forgetting the address as well makes the same one, if it comes back later, count as new
      // and be fetched again.
      fetches_.cancel();
      fetchedUrl_.clear();
      shows_ = Shows::placeholder;
    } else {
      // An address that already failed is not asked for again: fetchedUrl_ still matches and
      // storedBroken_ keeps the broken mark.
      if (url != fetchedUrl_) {
        fetch(url);
      }
      shows_ = !storedImage_.isNull() ? Shows::stored
               : storedBroken_        ? Shows::broken
                                      : Shows::fetching;
    }
  }
  // Qualified because this class's own update() hides the repaint call of QWidget.
  QWidget::update();
}

void BrandImagePreview::fetch(const QString &url) {
  fetchedUrl_ = url;
  storedImage_ = QImage();
  storedBroken_ = false;
  fetchImageInto(fetches_.begin(), url, [this](QImage image) {
    storedImage_ = std::move(image);
    storedBroken_ = storedImage_.isNull();
    if (!picked_) {
      shows_ = storedBroken_ ? Shows::broken : Shows::stored;
    }
    QWidget::update();
  });
}

void BrandImagePreview::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal border = metrics_.border;
  // The pen is centred on the path, so the frame is drawn in by half the border: a border of 2
  // moves each edge in by 1 and the outline stays inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QPainterPath shape;
  if (shape_ == Shape::circle) {
    shape.addEllipse(frame);
  } else {
    shape.addRoundedRect(frame, metrics_.radius, metrics_.radius);
  }
  painter.fillPath(shape, theme::color(theme::colors::surface));
  painter.save();
  painter.setClipPath(shape);
  const QImage &shown = shows_ == Shows::picked ? image_ : storedImage_;
  if (shows_ == Shows::picked || shows_ == Shows::stored) {
    QSize size = shown.size();
    if (metrics_.cover) {
      // In a 140 by 140 frame, a 400 by 200 image becomes 280 by 140 with cover, losing 70 at each
      // side, and 140 by 70 without it. Without cover a smaller image keeps its size.
      size.scale(this->size(), Qt::KeepAspectRatioByExpanding);
    } else if (size.width() > width() || size.height() > height()) {
      size.scale(this->size(), Qt::KeepAspectRatio);
    }
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown);
  } else {
    const bool broken = shows_ == Shows::broken;
    painter.setFont(materialIconFont(broken ? metrics_.brokenIcon : metrics_.placeholderIcon));
    painter.setPen(theme::color(theme::colors::hint));
    painter.drawText(rect(), Qt::AlignCenter,
                     materialIconText(broken ? QStringLiteral("broken_image") : placeholderIcon_));
  }
  // Lifts the clip before the outline is drawn, or the outer half of its stroke would be cut away.
  painter.restore();
  painter.setPen(QPen(theme::color(theme::colors::outline), border));
  painter.drawPath(shape);
}
