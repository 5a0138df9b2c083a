#include "widgets/pill.h"

#include "core/theme/material_icons.h"
#include "widgets/dashboard_paint.h"

#include <QPainter>

#include <cmath>

Pill::Pill(const QString &text, const QColor &color, const PillMetrics &metrics, QWidget *parent)
    : QWidget(parent), text_(text), color_(color), metrics_(metrics) {
  setObjectName(QStringLiteral("pill"));
  setSizePolicy(metrics_.shrinks ? QSizePolicy::Maximum : QSizePolicy::Fixed, QSizePolicy::Fixed);
  changed();
}

void Pill::setText(const QString &text) {
  text_ = text;
  changed();
}

void Pill::setColor(const QColor &color) {
  color_ = color;
  update();
}

void Pill::setIconName(const QString &iconName) {
  iconName_ = iconName;
  changed();
}

void Pill::setDot(bool dot) {
  dot_ = dot;
  changed();
}

void Pill::changed() {
  setAccessibleName(text_);
  if (metrics_.shrinks) {
    setToolTip(text_);
  }
  updateGeometry();
  update();
}

QFont Pill::textFont() const {
  QFont font = theme::font(metrics_.textStyle);
  if (metrics_.bold) {
    font.setWeight(QFont::Bold);
  }
  return font;
}

int Pill::leadRoom() const {
  if (!iconName_.isEmpty()) {
    return metrics_.iconSize + metrics_.gap;
  }
  return dot_ ? metrics_.dot + metrics_.gap : 0;
}

QSize Pill::sizeHint() const {
  if (!metrics_.shrinks) {
    return {2 * metrics_.paddingX + leadRoom() + QFontMetrics(textFont()).horizontalAdvance(text_),
            metrics_.height};
  }
  // Rounded up: a width cut to whole pixels would elide the last letter of a text that fits.
  const int textWidth = int(std::ceil(QFontMetricsF(textFont()).horizontalAdvance(text_)));
  return {2 * metrics_.paddingX + leadRoom() + textWidth + 1, metrics_.height};
}

QSize Pill::minimumSizeHint() const {
  if (!metrics_.shrinks) {
    return sizeHint();
  }
  const int icon = iconName_.isEmpty() ? 0 : metrics_.iconSize;
  return {2 * metrics_.paddingX + icon, metrics_.height};
}

void Pill::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF pill(0, (height() - metrics_.height) / 2.0, qMin(width(), sizeHint().width()),
                    metrics_.height);
  QColor tint = color_;
  tint.setAlphaF(float(metrics_.tint));
  dashboard::paintPill(p, pill, tint);
  double x = pill.left() + metrics_.paddingX;
  if (!iconName_.isEmpty()) {
    p.setPen(color_);
    p.setFont(materialIconFont(metrics_.iconSize));
    p.drawText(QRectF(x, pill.top(), metrics_.iconSize, pill.height()), Qt::AlignCenter,
               materialIconText(iconName_));
    x += metrics_.iconSize + metrics_.gap;
  } else if (dot_) {
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(x, pill.center().y() - metrics_.dot / 2.0, metrics_.dot, metrics_.dot));
    x += metrics_.dot + metrics_.gap;
  }
  p.setFont(textFont());
  p.setPen(color_);
  if (!metrics_.shrinks) {
    p.drawText(QRectF(x, pill.top(), pill.right() - x, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
    return;
  }
  const QRectF textBox(x, pill.top(), pill.right() - metrics_.paddingX - x, pill.height());
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(textFont()).elidedText(text_, Qt::ElideRight, textBox.width()));
}
