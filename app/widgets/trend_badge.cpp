/*
 * Paints a pill that holds a glyph and a short text for a change in some figure. setValues()
 * stores the values, and the state, glyph, text and colours are worked out from them at each call,
 * so no derived copy can go stale. sizeHint() and paintEvent() build on the same metrics and font;
 * a change to the horizontal layout in one has to be made in the other.
 */
#include "widgets/trend_badge.h"

#include "widgets/dashboard_paint.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QRgb stateColor(dashboard::TrendState state, bool onDark) {
  switch (state) {
  case dashboard::TrendState::good:
    return onDark ? theme::colors::positiveOnDark : theme::colors::positive;
  case dashboard::TrendState::bad:
    return onDark ? theme::colors::negativeOnDark : theme::colors::negative;
  // Neutral leaves the switch for the unchanged colours below.
  case dashboard::TrendState::neutral:
    break;
  }
  return onDark ? theme::colors::unchangedOnDark : theme::colors::unchanged;
}

// Puts a word where the pill draws its glyph, so the direction is not lost to a screen reader.
// With the up glyph, a text of "5%" gives "Sube 5%"; an empty text gives "Sube" with no trailing
// space.
QString spokenText(const TrendBadge &badge) {
  QString lead;
  switch (badge.glyph()) {
  case dashboard::TrendGlyph::up:
    lead = QStringLiteral("Sube");
    break;
  case dashboard::TrendGlyph::down:
    lead = QStringLiteral("Baja");
    break;
  case dashboard::TrendGlyph::equal:
    lead = QStringLiteral("Sin cambio");
    break;
  }
  const QString text = badge.text();
  return text.isEmpty() ? lead : lead + QLatin1Char(' ') + text;
}

} // namespace

TrendBadge::TrendBadge(const TrendBadgeValues &values, const TrendBadgeMetrics &metrics,
                       QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("trendBadge"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setValues(values);
}

void TrendBadge::setValues(const TrendBadgeValues &values) {
  // Stored first, because spokenText() reads the new glyph and text back through the badge.
  values_ = values;
  setAccessibleName(spokenText(*this));
  // The size policy is fixed, so the layout must ask for the hint again when the text gets wider
  // or narrower. update() is still needed for values that change only the colour or glyph and
  // leave the size alone.
  updateGeometry();
  update();
}

dashboard::TrendState TrendBadge::state() const {
  return dashboard::trendStateOf(values_.change, values_.riseIsGood);
}

dashboard::TrendGlyph TrendBadge::glyph() const {
  return dashboard::trendGlyphOf(values_.change);
}

QString TrendBadge::text() const {
  return dashboard::trendText(values_.change, values_.formatter, values_.suffix);
}

QColor TrendBadge::foreground() const {
  return theme::color(stateColor(state(), values_.onDark));
}

// The same colour as the ink, made translucent; dark surfaces have a tint strength of their own.
QColor TrendBadge::background() const {
  return theme::withAlpha(stateColor(state(), values_.onDark),
                          values_.onDark ? metrics_.tintOnDark : metrics_.tint);
}

QFont TrendBadge::textFont() const {
  QFont font = theme::font(theme::TextStyle::labelMedium);
  font.setWeight(QFont::Bold);
  return font;
}

// The gap counts only when there is text. With a padding of 8, a glyph of 12, a gap of 4 and a
// text 30 wide, the width is 16 + 12 + 4 + 30 = 62; without text it is 28.
QSize TrendBadge::sizeHint() const {
  const QString label = text();
  const int textWidth = label.isEmpty() ? 0 : QFontMetrics(textFont()).horizontalAdvance(label);
  const int gap = label.isEmpty() ? 0 : metrics_.gap;
  return {2 * metrics_.paddingX + metrics_.glyphSize + gap + textWidth, metrics_.height};
}

void TrendBadge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSize hint = sizeHint();
  // The pill keeps its hinted height and is centred in a taller widget: 30 high with a hint of 20
  // puts its top at 5. It starts at the left edge and never grows wider than the hint.
  const QRectF pill(0, (height() - hint.height()) / 2.0, qMin(width(), hint.width()),
                    hint.height());
  dashboard::paintPill(p, pill, background());

  const QColor ink = foreground();
  const double g = metrics_.glyphSize;
  const QRectF glyphBox(pill.left() + metrics_.paddingX, pill.center().y() - g / 2, g, g);
  QPen pen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Inset by 2 on each side, so that the round ends of the 1.8 wide pen, which reach 0.9 past a
  // line's end, stay inside the glyph box.
  const QRectF inner = glyphBox.adjusted(2, 2, -2, -2);
  switch (glyph()) {
  case dashboard::TrendGlyph::equal:
    p.drawLine(QPointF(inner.left(), inner.center().y() - 2),
               QPointF(inner.right(), inner.center().y() - 2));
    p.drawLine(QPointF(inner.left(), inner.center().y() + 2),
               QPointF(inner.right(), inner.center().y() + 2));
    break;
  case dashboard::TrendGlyph::up: {
    // Up and to the right: the stem from the lower left, the head at the upper right corner.
    p.drawLine(inner.bottomLeft(), inner.topRight());
    QPainterPath head;
    // Both arms of the head are equally long: in an inner box of 10 by 10 the first starts 3.5
    // from the left and runs 6.5 to the corner, and the second runs 6.5 down from it.
    head.moveTo(inner.left() + inner.width() * 0.35, inner.top());
    head.lineTo(inner.topRight());
    head.lineTo(inner.right(), inner.top() + inner.height() * 0.65);
    p.drawPath(head);
    break;
  }
  // The up arrow mirrored top to bottom, with its head at the lower right corner.
  case dashboard::TrendGlyph::down: {
    p.drawLine(inner.topLeft(), inner.bottomRight());
    QPainterPath head;
    head.moveTo(inner.right(), inner.top() + inner.height() * 0.35);
    head.lineTo(inner.bottomRight());
    head.lineTo(inner.left() + inner.width() * 0.35, inner.bottom());
    p.drawPath(head);
    break;
  }
  }

  const QString label = text();
  if (!label.isEmpty()) {
    p.setFont(textFont());
    p.setPen(ink);
    // At the hinted width this box is exactly as wide as the measured text, since both paddings,
    // the glyph and the gap are taken off. A narrower widget shrinks the box, not the glyph.
    const QRectF textBox(glyphBox.right() + metrics_.gap, pill.top(),
                         pill.right() - metrics_.paddingX - glyphBox.right() - metrics_.gap,
                         pill.height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}
