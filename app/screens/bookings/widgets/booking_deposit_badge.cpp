/*
 * Shows a booking's deposit as a pill whose text and colour follow from the status, with the
 * amount added when there is one. The constructor and later updates both go through setDeposit, so
 * they cannot differ.
 */
#include "screens/bookings/widgets/booking_deposit_badge.h"

#include "core/format/money_format.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_tile_style.h"

namespace {

booking_tile_style::Look resolve(const QString &status) {
  using namespace theme::bookingBadges;
  // Static, so the table is built on the first call and shared by every badge.
  static const booking_tile_style::Vocabulary vocabulary{
      {QStringLiteral("paid"), {QStringLiteral("Seña pagada"), depositPaid}},
      {QStringLiteral("pending"), {QStringLiteral("Seña pendiente"), depositPending}},
      {QStringLiteral("refunded"), {QStringLiteral("Seña devuelta"), depositRefunded}},
      {QStringLiteral("forfeited"), {QStringLiteral("Seña retenida"), depositForfeited}},
  };
  return booking_tile_style::resolve(status, vocabulary, {QStringLiteral("Seña"), unknown});
}

} // namespace

BookingDepositBadge::BookingDepositBadge(const QString &status, std::optional<qint64> amountCents,
                                         QWidget *parent)
    : StatusBadge(QString(), QColor(), false, booking_tile_style::pillMetrics(), parent) {
  // The base starts with no text and no valid colour; setDeposit below supplies both.
  setObjectName(QStringLiteral("bookingDepositBadge"));
  setDeposit(status, amountCents);
}

void BookingDepositBadge::setDeposit(const QString &status, std::optional<qint64> amountCents) {
  const booking_tile_style::Look look = resolve(status);
  QString text = look.label;
  // Tests whether an amount was given, not its value, so a deposit of 0 is still written out.
  if (amountCents) {
    text += QLatin1Char(' ') + formatWholePesos(*amountCents);
  }
  setValues(text, theme::color(look.color), false);
}
