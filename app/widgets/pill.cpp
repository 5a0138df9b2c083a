/*
 * Measures and paints a compact label from text, colours and a copied set of metrics. Setters that
 * alter the content go through changed(), which refreshes the accessible name and asks for a new
 * layout and repaint, while colour setters only repaint. The size hints and paintEvent() add up
 * the same paddings, icon or dot room, lead and text, so a change to one sum must be made in the
 * other. Metrics that shrink let the pill become narrower than its text, which is then elided.
 */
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
  // No measure depends on the colour, so a repaint is enough.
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

void Pill::setLead(const QString &lead) {
  lead_ = lead;
  changed();
}

void Pill::setFill(const QColor &fill, const QColor &border) {
  fill_ = fill;
  // An invalid fill also drops the border, so none is left over when the tint returns.
  border_ = fill.isValid() ? border : QColor();
  update();
}

QString Pill::fullText() const {
  return lead_.isEmpty() ? text_ : lead_ + QLatin1Char(' ') + text_;
}

QColor Pill::fillColor() const {
  if (fill_.isValid()) {
    return fill_;
  }
  QColor tint = color_;
  tint.setAlphaF(float(metrics_.tint));
  return tint;
}

void Pill::changed() {
  setAccessibleName(fullText());
  // A shrinking pill may cut its text, so the tooltip carries the whole of it.
  if (metrics_.shrinks) {
    setToolTip(fullText());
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

QFont Pill::leadFont() const {
  return theme::font(metrics_.textStyle);
}

int Pill::leadTextRoom() const {
  // The blank is measured together with the lead, since paintEvent() draws both as one string.
  return lead_.isEmpty() ? 0 : QFontMetrics(leadFont()).horizontalAdvance(lead_ + QLatin1Char(' '));
}

int Pill::leadRoom() const {
  // An icon takes precedence over a dot. The dot flag is kept, so the dot shows again once the
  // icon is removed.
  if (!iconName_.isEmpty()) {
    return metrics_.iconSize + metrics_.gap;
  }
  return dot_ ? metrics_.dot + metrics_.gap : 0;
}

QSize Pill::sizeHint() const {
  if (!metrics_.shrinks) {
    return {2 * metrics_.paddingX + leadRoom() + leadTextRoom() +
                QFontMetrics(textFont()).horizontalAdvance(text_),
            metrics_.height};
  }
  // Rounded up: a width cut to whole pixels would elide the last letter of a text that fits.
  const int textWidth = int(std::ceil(QFontMetricsF(textFont()).horizontalAdvance(text_)));
  // With paddingX 8, an icon of 14, a gap of 4, no lead and a text 40.2 wide, this gives 16 + 18 +
  // 41 + 1 = 76. Painting then leaves the text 76 - 8 - 26 = 42, enough to show it whole.
  return {2 * metrics_.paddingX + leadRoom() + leadTextRoom() + textWidth + 1, metrics_.height};
}

QSize Pill::minimumSizeHint() const {
  if (!metrics_.shrinks) {
    return sizeHint();
  }
  // The least width keeps the paddings and the icon only; text, lead and dot are not counted.
  const int icon = iconName_.isEmpty() ? 0 : metrics_.iconSize;
  return {2 * metrics_.paddingX + icon, metrics_.height};
}

void Pill::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pill is centred vertically and never wider than its hint. In a widget 100 by 40 with a
  // hint of 76 by 24, it starts at x 0, y 8 and leaves the right 24 empty.
  const QRectF pill(0, (height() - metrics_.height) / 2.0, qMin(width(), sizeHint().width()),
                    metrics_.height);
  if (fill_.isValid()) {
    // Half a pixel inwards on each side keeps the one-pixel border inside the pill. A height of 24
    // becomes 23, which limits the radius to 11.5.
    const QRectF box = pill.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin<double>(metrics_.radius, box.height() / 2);
    p.setPen(QPen(border_, 1));
    p.setBrush(fill_);
    p.drawRoundedRect(box, radius, radius);
  } else if (metrics_.radius * 2 >= pill.height()) {
    dashboard::paintPill(p, pill, fillColor());
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(pill, metrics_.radius, metrics_.radius);
  }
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
  p.setPen(color_);
  if (!lead_.isEmpty()) {
    p.setFont(leadFont());
    const QString leadText = lead_ + QLatin1Char(' ');
    p.drawText(QRectF(x, pill.top(), pill.right() - x, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, leadText);
    x += leadTextRoom();
  }
  p.setFont(textFont());
  if (!metrics_.shrinks) {
    p.drawText(QRectF(x, pill.top(), pill.right() - x, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
    return;
  }
  // Only the text is elided, to the room left before the right padding; the lead before it is
  // drawn uncut.
  const QRectF textBox(x, pill.top(), pill.right() - metrics_.paddingX - x, pill.height());
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(textFont()).elidedText(text_, Qt::ElideRight, textBox.width()));
}
