/*
 * Draws a tinted disc with a person's picture or, without one, their initial. update() stores both
 * inputs and starts a fetch when the address changes; the picture arrives later through a callback
 * that asks for a repaint. paintEvent() reads whatever is held at that moment.
 */
#include "screens/common/person_avatar.h"

#include "core/theme/app_theme.h"
#include "screens/common/remote_image_fetch.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The green disc behind the initial or the picture.
constexpr double avatarTint = 0.12;

} // namespace

void paintRoundPicture(QPainter &painter, const QRectF &disc, const QImage &picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addEllipse(disc);
  painter.setClipPath(clip);
  // Expanding covers the whole disc and keeps the proportions: for a 40 by 40 disc, a 200 by 100
  // picture becomes 80 by 40, and centring it cuts 20 from each side.
  const QImage fitted = picture.scaled(disc.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                       Qt::SmoothTransformation);
  painter.drawImage(
      QPointF(disc.center().x() - fitted.width() / 2.0, disc.center().y() - fitted.height() / 2.0),
      fitted);
  painter.restore();
}

PersonAvatar::PersonAvatar(int radius, QWidget *parent) : QWidget(parent), radius_(radius) {
  setObjectName(QStringLiteral("personAvatar"));
  setFixedSize(sizeHint());
}

QSize PersonAvatar::sizeHint() const {
  return {2 * radius_, 2 * radius_};
}

void PersonAvatar::update(const QString &initial, const QString &url) {
  initial_ = initial;
  setAccessibleName(QStringLiteral("Foto"));
  // The same address keeps its picture or running fetch. A new one drops the old picture at once,
  // so the initial shows until the new one arrives.
  if (url != url_) {
    url_ = url;
    image_ = QImage();
    fetches_.cancel();
    if (!url.isEmpty()) {
      fetchImageInto(fetches_.begin(), url, [this](QImage image) {
        image_ = std::move(image);
        QWidget::update();
      });
    }
  }
  // Qualified because this class's own update() hides the one that repaints.
  QWidget::update();
}

void PersonAvatar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF disc(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(theme::withAlpha(theme::colors::primary, avatarTint));
  p.drawEllipse(disc);
  if (!image_.isNull()) {
    paintRoundPicture(p, disc, image_);
    return;
  }
  QFont font = theme::font(theme::TextStyle::titleMedium);
  font.setPixelSize(qMax(1, radius_ * 2 / 3));
  font.setBold(true);
  p.setFont(font);
  p.setPen(theme::color(theme::colors::primary));
  p.drawText(rect(), Qt::AlignCenter, initial_);
}
