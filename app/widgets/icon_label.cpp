/*
 * Draws an icon as a character of the icon font, centred in a widget whose size hint is a square
 * of the pixel size. Changing the name or colour only repaints, while changing the size also asks
 * for a new layout.
 */
#include "widgets/icon_label.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>

// An invalid colour, the default argument, is replaced by the theme's onSurface.
IconLabel::IconLabel(const QString &iconName, int pixelSize, const QColor &color, QWidget *parent)
    : QWidget(parent), iconName_(iconName), pixelSize_(pixelSize),
      color_(color.isValid() ? color : theme::color(theme::colors::onSurface)) {
  setObjectName(QStringLiteral("iconLabel"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Clicks and hovering pass through to the widget underneath, so an icon does not block a button
  // it sits on.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconLabel::setIconName(const QString &name) {
  if (name != iconName_) {
    iconName_ = name;
    update();
  }
}

void IconLabel::setColor(const QColor &color) {
  if (color != color_) {
    color_ = color;
    update();
  }
}

void IconLabel::setPixelSize(int pixelSize) {
  pixelSize_ = pixelSize;
  updateGeometry();
  update();
}

void IconLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(materialIconFont(pixelSize_));
  p.setPen(isEnabled() ? color_ : theme::color(theme::colors::hint));
  p.drawText(rect(), Qt::AlignCenter, materialIconText(iconName_));
}
