/*
 * Paints a filter pill whose look follows selectionProgress(): fill, border and label colour are
 * each blended between an idle and a chosen value. The base class owns the label and the
 * animation, while this class adds the colour, the size and the painting.
 */
#include "screens/bookings/views/bookings_status_chip.h"

#include "core/theme/bookings_list_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/bookings_list_style.h"

#include <QPainter>

namespace {

namespace colors = theme::bookings::list;

// Blends each channel in a straight line, so 0 gives the first colour, 1 the second, and a channel
// going from 0.2 to 0.8 is 0.5 halfway. Alpha is not carried over: the result is opaque.
QColor mix(QRgb from, QRgb to, double amount) {
  const QColor a = QColor::fromRgba(from);
  const QColor b = QColor::fromRgba(to);
  const auto part = [amount](float x, float y) { return x + (y - x) * float(amount); };
  return QColor::fromRgbF(part(a.redF(), b.redF()), part(a.greenF(), b.greenF()),
                          part(a.blueF(), b.blueF()));
}

} // namespace

BookingsStatusChip::BookingsStatusChip(const QString &label, QRgb color, QWidget *parent)
    : SelectionChip(label, bookings_list_style::chipAnimationMs, QEasingCurve::Linear, parent),
      color_(color) {
}

QFont BookingsStatusChip::labelFont() const {
  QFont font = theme::font(theme::TextStyle::labelMedium);
  font.setPixelSize(bookings_list_style::chipLabelPixels);
  font.setWeight(QFont::DemiBold);
  return font;
}

// Measures with the same font that paintEvent() draws with; a change to only one of them would
// make the label misfit its padding.
QSize BookingsStatusChip::sizeHint() const {
  const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
  return QSize(label + 2 * bookings_list_style::chipSidePadding, bookings_list_style::chipHeight);
}

void BookingsStatusChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  painter.setBrush(mix(colors::chipIdleFill, color_, selectionProgress()));
  // Focus replaces the blended border whatever the selection, so the focused pill stands out in
  // both states.
  const QColor border = hasFocus() ? QColor::fromRgba(theme::colors::primary)
                                   : mix(colors::chipIdleBorder, color_, selectionProgress());
  painter.setPen(QPen(border, hasFocus() ? 2 : 1));
  painter.drawRoundedRect(box, radius, radius);
  painter.setPen(mix(colors::chipIdleText, colors::onChipSelected, selectionProgress()));
  painter.setFont(labelFont());
  painter.drawText(rect(), Qt::AlignCenter, text());
}
