/*
 * Draws a button with a plus icon and a court's name, and turns the plain click of its base class
 * into a signal that carries the court. The size hint and the painting share the same font and
 * spacing.
 */
#include "screens/bookings/views/free_court_chip.h"

#include "core/theme/booking_now_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/now_view_style.h"

#include <QPainter>

FreeCourtChip::FreeCourtChip(const CourtOut &court, QWidget *parent)
    : QAbstractButton(parent), court_(court) {
  setObjectName(QStringLiteral("freeCourtChip"));
  setText(court.name);
  setAccessibleName(court.name);
  setToolTip(QStringLiteral("Reservar ") + court.name);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Sends the chip's own copy of the court, so the one passed to the constructor need not outlive
  // it.
  connect(this, &QAbstractButton::clicked, this, [this] { emit courtTapped(court_); });
}

QFont FreeCourtChip::labelFont() const {
  QFont font = theme::font(theme::TextStyle::labelLarge);
  font.setWeight(QFont::DemiBold);
  return font;
}

// Padding on both sides, icon, gap and label, plus a spare pixel: a label 60 wide needs 24 + 18 +
// 60 + 1 = 103 and the theme's gap.
QSize FreeCourtChip::sizeHint() const {
  using namespace now_view_style;
  const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
  return {chipPadding * 2 + chipIcon + theme::spacing::xs + label + 1, chipHeight};
}

void FreeCourtChip::paintEvent(QPaintEvent *) {
  using namespace theme::bookingNow;
  using namespace now_view_style;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset puts the centre of a one pixel outline on pixel centres, which keeps its
  // straight edges sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(theme::color(isDown() ? freeChipPressed : freeChipFill));
  p.setPen(
      QPen(theme::color(hasFocus() ? theme::colors::primary : freeChipBorder), hasFocus() ? 2 : 1));
  p.drawRoundedRect(box, theme::radii::listTile, theme::radii::listTile);
  p.setPen(theme::color(freeChipInk));
  p.setFont(materialIconFont(chipIcon));
  p.drawText(QRect(chipPadding, (height() - chipIcon) / 2, chipIcon, chipIcon), Qt::AlignCenter,
             materialIconText(QStringLiteral("add")));
  p.setFont(labelFont());
  // Must add up the same parts as sizeHint(), or the name loses its room on the right.
  const int left = chipPadding + chipIcon + theme::spacing::xs;
  p.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
