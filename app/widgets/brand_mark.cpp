/*
 * Paints the logo tile from a size and a shadow flag that are fixed at construction. The size hint
 * and the painting take the shadow's room from the same helper, so a change there moves both; the
 * shadow is drawn first and the tile over it.
 */
#include "widgets/brand_mark.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QLinearGradient>
#include <QPainter>

BrandMark::BrandMark(int size, bool shadow, QWidget *parent)
    : QWidget(parent), size_(size), shadow_(shadow) {
  setObjectName(QStringLiteral("brandMark"));
  setAccessibleName(QStringLiteral("Korvel Club"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BrandMark::sizeHint() const {
  // The room counts on both sides: 64 with a shadow gives 64 / 6 = 10, so 84 by 84.
  const int room = shadowRoom();
  return QSize(size_ + 2 * room, size_ + 2 * room);
}

void BrandMark::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int room = shadowRoom();
  const QRectF tile((width() - size_) / 2.0, (height() - size_) / 2.0 - room / 3.0, size_, size_);
  const double radius = size_ * 0.28;
  if (shadow_) {
    p.setPen(Qt::NoPen);
    const int steps = room;
    // Widest layer first. The translucent layers add up where they overlap, so the shadow darkens
    // towards the tile.
    for (int i = steps; i >= 1; --i) {
      p.setBrush(theme::withAlpha(theme::colors::primary, 0.05));
      const QRectF r = tile.translated(0, room / 2.0).adjusted(-i * 0.6, -i * 0.3, i * 0.6, i);
      p.drawRoundedRect(r, radius + i * 0.5, radius + i * 0.5);
    }
  }
  const QColor green = theme::color(theme::colors::primary);
  QLinearGradient gradient(tile.topLeft(), tile.bottomRight());
  gradient.setColorAt(0, green.lighter(130));
  gradient.setColorAt(1, green.darker(115));
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawRoundedRect(tile, radius, radius);
  p.setFont(materialIconFont(int(size_ * 0.56)));
  p.setPen(theme::color(theme::colors::onPrimary));
  p.drawText(tile, Qt::AlignCenter, materialIconText(QStringLiteral("sports_tennis")));
}
