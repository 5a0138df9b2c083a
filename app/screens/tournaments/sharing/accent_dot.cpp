/*
 * Draws a checkable round colour button and animates between its unchosen and chosen looks.
 * Checking or unchecking starts ease_, whose ticks write chosen_ and ask for a repaint;
 * paintEvent() then derives the glow, the border's width and its colour from chosen_. Keeping a
 * single dot chosen among several is left to the owner, for example with a button group.
 */
#include "screens/tournaments/sharing/accent_dot.h"

#include "core/theme/theme_tokens.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int diameter = 28;
// The glow's blur and spread around the dot, and its opacity at the dot's edge.
constexpr double glowBlur = 6;
constexpr double glowSpread = 1;
constexpr double glowOpacity = 0.4;
constexpr double thinBorder = 1;
constexpr double thickBorder = 3;
constexpr int easeMs = 160;
// Space for the glow on each side: 6 + 1 + 1 = 8 pixels, which makes the widget 28 + 2 * 8 = 44
// pixels wide and high.
constexpr int room = int(glowBlur + glowSpread) + 1;

QColor blend(const QColor &from, const QColor &to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

AccentDot::AccentDot(const QString &label, const QColor &color, QWidget *parent)
    : QAbstractButton(parent), color_(color) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setToolTip(label);
  setAccessibleName(label);
  ease_.setDuration(easeMs);
  ease_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&ease_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    chosen_ = value.toDouble();
    update();
  });
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    ease_.stop();
    // Starts from the current chosen_, so a change midway does not jump: unchecked at 0.6, the dot
    // eases from 0.6 to 0.
    ease_.setStartValue(chosen_);
    ease_.setEndValue(on ? 1.0 : 0.0);
    ease_.start();
  });
}

QSize AccentDot::sizeHint() const {
  return {diameter + 2 * room, diameter + 2 * room};
}

void AccentDot::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const double radius = diameter / 2.0;
  if (chosen_ > 0) {
    const double outer = radius + glowSpread + glowBlur;
    QRadialGradient glow(centre, outer);
    QColor edge = color_;
    edge.setAlphaF(float(glowOpacity * chosen_));
    QColor clear = color_;
    clear.setAlphaF(0);
    glow.setColorAt(0, edge);
    // Full strength up to 15 of the 21 pixels, about 0.71, then fading to clear at the rim. The
    // dot itself, drawn later, covers the inner 14.
    glow.setColorAt((radius + glowSpread) / outer, edge);
    glow.setColorAt(1, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, outer, outer);
  }
  const double border = thinBorder + (thickBorder - thinBorder) * chosen_;
  painter.setPen(QPen(
      blend(theme::color(theme::colors::outline), theme::color(theme::colors::onSurface), chosen_),
      border));
  painter.setBrush(color_);
  // The pen is centred on the path, so half its width comes off the radius: 13.5 for the thin
  // border, 12.5 for the thick one. The outer edge stays at 14.
  painter.drawEllipse(centre, radius - border / 2, radius - border / 2);
  if (hasFocus()) {
    painter.setPen(QPen(theme::color(theme::colors::primary), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius + 2, radius + 2);
  }
}
