/*
 * Paints a chip whose width follows its text. setText() stores the text and asks for a new layout,
 * sizeHint() measures it, and paintEvent() draws the background, the icon and the text within that
 * same width, eliding the text when the layout gave less.
 */
#include "screens/today/today_pill.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "widgets/dashboard_paint.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int pillHeight = 26;
constexpr int paddingX = 10;
constexpr int iconSize = 14;
constexpr int gap = 6;
constexpr double tint = 0.12;

QFont pillFont() {
  return theme::font(theme::TextStyle::labelMedium);
}

} // namespace

TodayPill::TodayPill(const QString &iconName, const QString &text, const QColor &color,
                     QWidget *parent)
    : QWidget(parent), iconName_(iconName), color_(color) {
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setText(text);
}

void TodayPill::setText(const QString &text) {
  text_ = text;
  setAccessibleName(text);
  setToolTip(text);
  // The size hint depends on the text, so the layout has to ask again; update() covers a new text
  // of the same width.
  updateGeometry();
  update();
}

QSize TodayPill::sizeHint() const {
  // Rounded up: a width cut to whole pixels would elide the last letter of a name that fits.
  const int textWidth = int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(text_)));
  // A text 40.2 wide becomes 41, and 20 + 14 + 6 + 41 + 1 gives 82.
  return {2 * paddingX + iconSize + gap + textWidth + 1, pillHeight};
}

QSize TodayPill::minimumSizeHint() const {
  return {2 * paddingX + iconSize, pillHeight};
}

void TodayPill::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Wider room than the hint leaves the pill at its own width, and taller room centres it.
  const QRectF pill(0, (height() - pillHeight) / 2.0, qMin(width(), sizeHint().width()),
                    pillHeight);
  QColor fill = color_;
  fill.setAlphaF(float(tint));
  dashboard::paintPill(p, pill, fill);
  double x = pill.left() + paddingX;
  p.setPen(color_);
  p.setFont(materialIconFont(iconSize));
  p.drawText(QRectF(x, pill.top(), iconSize, pill.height()), Qt::AlignCenter,
             materialIconText(iconName_));
  x += iconSize + gap;
  p.setFont(pillFont());
  const QRectF textBox(x, pill.top(), pill.right() - paddingX - x, pill.height());
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(pillFont()).elidedText(text_, Qt::ElideRight, textBox.width()));
}
