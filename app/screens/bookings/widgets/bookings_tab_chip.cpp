/*
 * Paints a pill whose colours are mixed between an idle and a selected look by the progress that
 * the base class animates. The size hint reserves room for the widest state, and painting centres
 * the icon and the label within it. A new look asks only for a repaint, while showing or hiding
 * the icon also changes the width and so the layout.
 */
#include "screens/bookings/widgets/bookings_tab_chip.h"

#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_style.h"

#include <QPainter>

namespace {

constexpr int sidePadding = 14;
constexpr int iconGap = 6;

// Mixes each channel in a straight line, alpha included: 0 gives `from`, 1 gives `to`, and a red
// going from 0.2 to 0.6 is 0.3 at an amount of 0.25.
QColor blend(QRgb from, QRgb to, double amount) {
  const QColor a = theme::color(from);
  const QColor b = theme::color(to);
  const auto mix = [amount](float x, float y) { return x + (y - x) * float(amount); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                          mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

} // namespace

BookingsTabChip::BookingsTabChip(const QString &label, const QString &iconName, QWidget *parent)
    : SelectionChip(label, bookings_style::tabChipAnimationMs, QEasingCurve::OutCubic, parent),
      iconName_(iconName) {
}

void BookingsTabChip::setLook(const BookingsChipLook &look) {
  look_ = look;
  update();
}

void BookingsTabChip::setShowIcon(bool show) {
  if (show == showIcon_) {
    return;
  }
  showIcon_ = show;
  updateGeometry();
  update();
}

QFont BookingsTabChip::labelFont(bool bold) const {
  QFont f = theme::font(theme::TextStyle::labelLarge);
  f.setWeight(bold ? QFont::Bold : QFont::Medium);
  return f;
}

QSize BookingsTabChip::sizeHint() const {
  // Measured in bold, so that a chip does not change width when it is selected.
  const int label = QFontMetrics(labelFont(true)).horizontalAdvance(text());
  // The same test as in paintEvent, so the reserved width matches what is drawn. A label 40 wide
  // with an icon gives 28 + 40 + 24 = 92.
  const bool icon = showIcon_ && !iconName_.isEmpty();
  const int width = sidePadding * 2 + label + (icon ? bookings_style::tabChipIcon + iconGap : 0);
  return QSize(width, bookings_style::tabChipHeight);
}

void BookingsTabChip::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = selectionProgress();
  // The half pixel inset keeps a 1 pixel outline sharp and inside the widget; a chip 34 high gets
  // a box of 33 and a radius of 16.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  p.setBrush(blend(look_.idleFill, look_.selectedFill, s));
  // The border moves towards the fill colour, not a colour of its own, so the outline disappears
  // into a selected chip.
  QColor border = blend(look_.idleBorder, look_.selectedFill, s);
  if (hasFocus()) {
    border = color(colors::primary);
  }
  p.setPen(QPen(border, hasFocus() ? 2 : 1));
  p.drawRoundedRect(box, radius, radius);

  const QColor ink = !isEnabled() ? color(colors::hint) : blend(look_.idleInk, look_.onSelected, s);
  p.setPen(ink);
  // The weight cannot be blended, so it switches halfway through the animation. The label is
  // measured again in that weight to stay centred.
  const QFont font = labelFont(s >= 0.5);
  const int label = QFontMetrics(font).horizontalAdvance(text());
  const bool icon = showIcon_ && !iconName_.isEmpty();
  const int content = label + (icon ? bookings_style::tabChipIcon + iconGap : 0);
  int x = (width() - content) / 2;
  if (icon) {
    const int size = bookings_style::tabChipIcon;
    p.setFont(materialIconFont(size));
    p.drawText(QRect(x, (height() - size) / 2, size, size), Qt::AlignCenter,
               materialIconText(iconName_));
    x += size + iconGap;
  }
  p.setFont(font);
  // The extra pixel is slack at the right; with left alignment it does not move the text.
  p.drawText(QRect(x, 0, label + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
