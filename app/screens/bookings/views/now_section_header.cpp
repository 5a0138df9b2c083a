/*
 * Paints a section's title row from values fixed at construction: an accent bar, the title and a
 * count pill placed right after it. pillRect() is the shared geometry, used by sizeHint() for the
 * width and by paintEvent() for the drawing.
 */
#include "screens/bookings/views/now_section_header.h"

#include "core/theme/booking_now_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/now_view_style.h"

#include <QPainter>

NowSectionHeader::NowSectionHeader(const QString &title, int count, const QColor &accent,
                                   const QColor &countColor, double tintOpacity, QWidget *parent)
    : QWidget(parent), title_(title), count_(count), accent_(accent), countColor_(countColor),
      tint_(tintOpacity) {
  setObjectName(QStringLiteral("nowSectionHeader"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("%1: %2").arg(title).arg(count));
}

QFont NowSectionHeader::titleFont() const {
  QFont bold = theme::font(theme::TextStyle::titleSmall);
  bold.setWeight(QFont::Bold);
  return bold;
}

QFont NowSectionHeader::countFont() const {
  QFont bold = theme::font(theme::TextStyle::labelSmall);
  bold.setWeight(QFont::Bold);
  return bold;
}

// Starts after the bar, a gap, the title and another gap. The pill is never narrower than it is
// high: a count 12 wide gives 12 + 16 = 28, while one 3 wide gives 19, which is raised to 20 and
// drawn as a circle.
QRectF NowSectionHeader::pillRect() const {
  const int textWidth = QFontMetrics(countFont()).horizontalAdvance(QString::number(count_));
  const double left = now_view_style::headerBarWidth + theme::spacing::sm +
                      QFontMetrics(titleFont()).horizontalAdvance(title_) + theme::spacing::sm;
  const double pillWidth = std::max<double>(now_view_style::countPillHeight,
                                            textWidth + 2 * now_view_style::countPillPadding);
  return {left, (height() - now_view_style::countPillHeight) / 2.0, pillWidth,
          double(now_view_style::countPillHeight)};
}

QSize NowSectionHeader::sizeHint() const {
  const int height = std::max(QFontMetrics(titleFont()).height(), now_view_style::headerBarHeight) +
                     theme::spacing::sm;
  // Only the pill's right edge is used, which does not depend on the widget's present height, so
  // the hint is stable before layout. The cast drops any fraction and the added pixel makes up for
  // it.
  return {int(pillRect().right()) + 1, height};
}

void NowSectionHeader::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(accent_);
  const QRectF bar(0, (height() - now_view_style::headerBarHeight) / 2.0,
                   now_view_style::headerBarWidth, now_view_style::headerBarHeight);
  p.drawRoundedRect(bar, bar.width() / 2, bar.width() / 2);

  p.setFont(titleFont());
  p.setPen(theme::color(theme::bookingNow::sectionTitle));
  // The same offset with which pillRect() begins; change both together or the pill drifts from the
  // title.
  const int titleLeft = now_view_style::headerBarWidth + theme::spacing::sm;
  p.drawText(QRect(titleLeft, 0, width() - titleLeft, height()), Qt::AlignLeft | Qt::AlignVCenter,
             title_);

  const QRectF pill = pillRect();
  QColor fill = accent_;
  // The opacity is set on a copy, so the accent used for the bar stays as given.
  fill.setAlphaF(float(tint_));
  // The title left a pen set; without clearing it the pill would get an outline in the title's
  // colour.
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.setFont(countFont());
  p.setPen(countColor_);
  p.drawText(pill, Qt::AlignCenter, QString::number(count_));
}
