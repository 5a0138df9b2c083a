/*
 * Turns a booking's status string into the label and colour of a pill. The constructor gives the
 * base an empty pill with the shared metrics and then calls setStatus(), so the first display and
 * later changes take the same path.
 */
#include "screens/bookings/widgets/booking_status_badge.h"

#include "core/theme/booking_badge_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_tile_style.h"

namespace {

booking_tile_style::Look resolve(const QString &status) {
  using namespace theme::bookingBadges;
  // Built once, on the first call, and shared by all badges.
  static const booking_tile_style::Vocabulary vocabulary{
      {QStringLiteral("booked"), {QStringLiteral("Confirmada"), booked}},
      {QStringLiteral("cancelled"), {QStringLiteral("Cancelada"), cancelled}},
      {QStringLiteral("completed"), {QStringLiteral("Completada"), completed}},
      {QStringLiteral("no_show"), {QStringLiteral("No show"), noShow}},
  };
  // The fallback's label is the status itself, so "pending" shows as "pending"; matching is
  // case-sensitive, so "Booked" lands here too.
  return booking_tile_style::resolve(status, vocabulary, {status, unknown});
}

} // namespace

BookingStatusBadge::BookingStatusBadge(const QString &status, QWidget *parent)
    : StatusBadge(QString(), QColor(), false, booking_tile_style::pillMetrics(), parent) {
  setObjectName(QStringLiteral("bookingStatusBadge"));
  setStatus(status);
}

void BookingStatusBadge::setStatus(const QString &status) {
  const booking_tile_style::Look look = resolve(status);
  setValues(look.label, theme::color(look.color), false);
}
