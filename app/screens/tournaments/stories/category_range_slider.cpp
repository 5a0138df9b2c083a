/*
 * Turns mouse presses and moves over a painted track into a range of categories. handlePosition
 * maps a value to a point for painting and hit testing, and valueAt maps an x back to a value
 * while dragging. A press chooses the handle and keeps it in dragging_; moves and the release act
 * only while it is set. The callbacks run after the handle has moved. setRange runs neither of
 * them, so an owner can call it from inside a callback.
 */
#include "screens/tournaments/stories/category_range_slider.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/stories/story_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double lowest = 1;
constexpr double highest = 10;

} // namespace

CategoryRangeSlider::CategoryRangeSlider(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("categoryRangeSlider"));
  setAccessibleName(QStringLiteral("Rango de categorías"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

// The end is clamped against the start already clamped, so the range cannot cross: 8 and 3 become
// 8 to 8, and 0 and 12 become 1 to 10. Fractions are kept.
void CategoryRangeSlider::setRange(double start, double end) {
  start_ = std::clamp(start, lowest, highest);
  end_ = std::clamp(end, start_, highest);
  update();
}

QSize CategoryRangeSlider::sizeHint() const {
  return {320,
          story_style::sliderLabelRoom + 2 * story_style::sliderHandleRadius + theme::spacing::sm};
}

QSize CategoryRangeSlider::minimumSizeHint() const {
  return {160, sizeHint().height()};
}

// On a track 180 pixels long, category 4 has a share of 3/9 and sits 60 pixels past the side room.
QPoint CategoryRangeSlider::handlePosition(double value) const {
  const double share = (value - lowest) / (highest - lowest);
  const int x = story_style::sliderSideRoom +
                int(std::lround(share * (width() - 2 * story_style::sliderSideRoom)));
  return {x, story_style::sliderLabelRoom + story_style::sliderHandleRadius};
}

double CategoryRangeSlider::valueAt(int x) const {
  // At least 1, so a widget narrower than its two side rooms does not divide by zero; a double, so
  // the division below keeps its fraction.
  const double track = std::max(1, width() - 2 * story_style::sliderSideRoom);
  // Clamping lets a drag run past either end of the track. With 180 pixels of track, 65 pixels in
  // gives 1 + 3.25, which rounds to category 4.
  const double share = std::clamp((x - story_style::sliderSideRoom) / track, 0.0, 1.0);
  // Whole categories only, as the nine steps of the track.
  return std::round(lowest + share * (highest - lowest));
}

// A handle stops at the other one instead of pushing it: with 3 to 6, dragging the start to 8
// leaves 6 to 6. This keeps start_ no greater than end_.
void CategoryRangeSlider::moveHandle(int x) {
  const double value = valueAt(x);
  if (dragging_ == Handle::start) {
    start_ = std::min(value, end_);
  } else if (dragging_ == Handle::end) {
    end_ = std::max(value, start_);
  }
  update();
}

void CategoryRangeSlider::mousePressEvent(QMouseEvent *event) {
  if (!isEnabled() || event->button() != Qt::LeftButton) {
    return;
  }
  const int x = event->position().toPoint().x();
  // Distances are in pixels. With handles at 100 and 140, a press at 120 is a tie and takes the
  // end; when both share a place, a press to their left takes the start, so the range can open
  // either way.
  const int toStart = std::abs(x - handlePosition(start_).x());
  const int toEnd = std::abs(x - handlePosition(end_).x());
  // With both handles on one category, a press to the right takes the upper one.
  dragging_ = toStart < toEnd || (toStart == toEnd && x < handlePosition(start_).x())
                  ? Handle::start
                  : Handle::end;
  // The handle jumps to the pointer at once, so a plain click on the track also picks a category.
  moveHandle(x);
  if (onDrag_) {
    onDrag_(start_, end_);
  }
}

void CategoryRangeSlider::mouseMoveEvent(QMouseEvent *event) {
  if (dragging_ == Handle::none) {
    return;
  }
  moveHandle(event->position().toPoint().x());
  // Runs for each move during a drag, even when the category is still the same.
  if (onDrag_) {
    onDrag_(start_, end_);
  }
}

void CategoryRangeSlider::mouseReleaseEvent(QMouseEvent *event) {
  if (dragging_ == Handle::none) {
    return;
  }
  moveHandle(event->position().toPoint().x());
  // Cleared before the callback, so the drag is already over for whatever the owner does in it.
  dragging_ = Handle::none;
  if (onRelease_) {
    onRelease_(start_, end_);
  }
}

void CategoryRangeSlider::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor active = theme::color(isEnabled() ? theme::colors::primary : theme::colors::hint);
  const QColor rest = theme::color(theme::colors::outline);
  const int y = story_style::sliderLabelRoom + story_style::sliderHandleRadius;
  const QPoint from = handlePosition(start_);
  const QPoint to = handlePosition(end_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(rest);
  painter.drawRoundedRect(
      QRectF(story_style::sliderSideRoom, y - story_style::sliderTrackHeight / 2.0,
             width() - 2 * story_style::sliderSideRoom, story_style::sliderTrackHeight),
      story_style::sliderTrackHeight / 2.0, story_style::sliderTrackHeight / 2.0);
  painter.setBrush(active);
  painter.drawRect(QRectF(from.x(), y - story_style::sliderTrackHeight / 2.0, to.x() - from.x(),
                          story_style::sliderTrackHeight));
  QFont font = painter.font();
  font.setPixelSize(story_style::sliderLabelPixelSize);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  // The end handle is painted last and covers the start handle when both share a category.
  for (const auto &[point, value] : {std::pair{from, start_}, std::pair{to, end_}}) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(active);
    painter.drawEllipse(QPointF(point), story_style::sliderHandleRadius,
                        story_style::sliderHandleRadius);
    painter.setPen(theme::color(theme::colors::onSurface));
    const QRect label(point.x() - 30, 0, 60, story_style::sliderLabelRoom - 2);
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("Cat %1").arg(std::lround(value)));
  }
}
