/*
 * Paints a booking's origin as a short coloured text. setOrigin looks the origin up in a fixed
 * vocabulary and stores the label and colour, which sizeHint and paintEvent then read.
 */
#include "screens/bookings/widgets/booking_origin_chip.h"

#include "core/theme/booking_badge_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_tile_style.h"

#include <QPainter>

namespace {

booking_tile_style::Look resolve(const QString &origin) {
  using namespace theme::bookingBadges;
  // Static, so the table is built on the first call and shared by all chips.
  static const booking_tile_style::Vocabulary vocabulary{
      {QStringLiteral("manual"), {QStringLiteral("Manual"), originManual}},
      {QStringLiteral("turno_fijo"), {QStringLiteral("Turno fijo"), originFixedSlot}},
      {QStringLiteral("app"), {QStringLiteral("App"), originApp}},
  };
  return booking_tile_style::resolve(origin, vocabulary, {origin, unknown});
}

} // namespace

BookingOriginChip::BookingOriginChip(const QString &origin, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bookingOriginChip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QFont small = theme::font(theme::TextStyle::labelSmall);
  small.setPixelSize(booking_tile_style::originChipPixelSize);
  // Set before setOrigin because sizeHint measures the text with this font.
  setFont(small);
  setOrigin(origin);
}

void BookingOriginChip::setOrigin(const QString &origin) {
  const booking_tile_style::Look look = resolve(origin);
  text_ = look.label;
  color_ = theme::color(look.color);
  setAccessibleName(text_);
  // A new label can have another width, so the layout must ask for the size again; update alone
  // would only repaint.
  updateGeometry();
  update();
}

QSize BookingOriginChip::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text_) + 1, metrics.height()};
}

void BookingOriginChip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(color_);
  // Right alignment matters only when the chip is wider than its text.
  p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text_);
}
