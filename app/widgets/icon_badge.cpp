/*
 * Paints a faint disc and leaves the icon on it to a child IconLabel half the diameter in size, so
 * a badge of 40 holds an icon of 20.
 */
#include "widgets/icon_badge.h"

#include "widgets/icon_label.h"

#include <QPainter>
#include <QVBoxLayout>

IconBadge::IconBadge(const QString &iconName, const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent), color_(color), diameter_(diameter) {
  setFixedSize(diameter, diameter);
  icon_ = new IconLabel(iconName, diameter / 2, color, this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(icon_, 0, Qt::AlignCenter);
}

void IconBadge::setColor(const QColor &color) {
  color_ = color;
  // The icon repaints itself; the update below is for the disc.
  icon_->setColor(color);
  update();
}

void IconBadge::setIconName(const QString &iconName) {
  icon_->setIconName(iconName);
}

void IconBadge::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = color_;
  // Only the copy is made faint, so color() still returns the colour as given.
  tint.setAlphaF(float(tintOpacity));
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawEllipse(QRectF(rect()));
}
