#include "widgets/status_badge.h"

#include "widgets/dashboard_paint.h"

#include <QPainter>

StatusBadge::StatusBadge(const QString &label, const QColor &color, bool dot,
                         const StatusBadgeMetrics &metrics, QWidget *parent)
    : QWidget(parent), dot_(dot), metrics_(metrics) {
  setObjectName(QStringLiteral("statusBadge"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setValues(label, color, dot);
}

void StatusBadge::setValues(const QString &label, const QColor &color, bool dot) {
  label_ = label;
  color_ = color;
  dot_ = dot;
  setAccessibleName(label_);
  updateGeometry();
  update();
}

QFont StatusBadge::labelFont() const {
  QFont font = theme::font(theme::TextStyle::labelMedium);
  font.setWeight(QFont::Bold);
  return font;
}

QSize StatusBadge::sizeHint() const {
  const int dotRoom = dot_ ? metrics_.dot + metrics_.gap : 0;
  return {2 * metrics_.paddingX + dotRoom + QFontMetrics(labelFont()).horizontalAdvance(label_),
          metrics_.height};
}

void StatusBadge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSize hint = sizeHint();
  const QRectF pill(0, (height() - hint.height()) / 2.0, qMin(width(), hint.width()),
                    hint.height());
  QColor tint = color_;
  tint.setAlphaF(float(metrics_.tint));
  dashboard::paintPill(p, pill, tint);
  double x = pill.left() + metrics_.paddingX;
  if (dot_) {
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(x, pill.center().y() - metrics_.dot / 2.0, metrics_.dot, metrics_.dot));
    x += metrics_.dot + metrics_.gap;
  }
  p.setFont(labelFont());
  p.setPen(color_);
  p.drawText(QRectF(x, pill.top(), pill.right() - x, pill.height()),
             Qt::AlignLeft | Qt::AlignVCenter, label_);
}
