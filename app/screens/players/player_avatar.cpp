/*
 * Draws a player's round picture, or the initial on a tinted disc while there is no image. update
 * stores the new values and starts a fetch when the address changes; the answer fills image_ and
 * asks for a repaint.
 */
#include "screens/players/player_avatar.h"

#include "core/theme/app_theme.h"
#include "core/theme/player_colors.h"
#include "screens/common/remote_image_fetch.h"
#include "screens/players/players_style.h"

#include <QPainter>
#include <QPainterPath>

PlayerAvatar::PlayerAvatar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("playerAvatar"));
  setFixedSize(sizeHint());
}

QSize PlayerAvatar::sizeHint() const {
  return {2 * players_style::avatarRadius, 2 * players_style::avatarRadius};
}

// Hides QWidget::update, hence the qualified calls inside. The same address keeps its image; a new
// one drops the image and cancels the running fetch, so an old face can't appear for another
// player.
void PlayerAvatar::update(const QString &initial, const QString &url) {
  initial_ = initial;
  setAccessibleName(QStringLiteral("Foto del jugador"));
  if (url != url_) {
    url_ = url;
    image_ = QImage();
    fetches_.cancel();
    if (!url.isEmpty()) {
      fetchImageInto(fetches_.begin(), url, [this](std::optional<QByteArray> bytes) {
        // Missing or undecodable bytes leave a null image, and the initial stays.
        image_ = bytes ? QImage::fromData(*bytes) : QImage();
        QWidget::update();
      });
    }
  }
  QWidget::update();
}

void PlayerAvatar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF disc(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(theme::withAlpha(theme::player::brand, theme::player::markTint));
  p.drawEllipse(disc);
  if (!image_.isNull()) {
    QPainterPath clip;
    clip.addEllipse(disc);
    p.setClipPath(clip);
    // Scaled to cover the disc and centred: in a 60-pixel square, a 100 by 50 image becomes 120 by
    // 60 and starts at x = -30.
    const QImage fitted =
        image_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0),
                fitted);
    return;
  }
  QFont font = theme::font(theme::TextStyle::headlineSmall);
  font.setBold(true);
  p.setFont(font);
  p.setPen(theme::color(theme::player::brand));
  p.drawText(rect(), Qt::AlignCenter, initial_);
}
