/*
 * Turns the fields of a booking into the Spanish texts of its detail card. The functions keep no
 * state and touch no widget: each result depends only on its arguments. Missing or unexpected
 * values lead to a fallback text and not to an error.
 */
#include "screens/bookings/widgets/booking_detail_texts.h"

#include "core/format/money_format.h"
#include "screens/common/court_surfaces.h"

#include <QStringList>

QString bookingDurationText(const BookingOut &booking) {
  // Integer division drops leftover seconds: 5430 seconds give 90 minutes, written "1h 30min".
  const qint64 minutes = booking.startsAt.secsTo(booking.endsAt) / 60;
  if (minutes < 60) {
    return QString::number(minutes) + QStringLiteral("min");
  }
  QString text = QString::number(minutes / 60) + QLatin1Char('h');
  if (minutes % 60 > 0) {
    text += QLatin1Char(' ') + QString::number(minutes % 60) + QStringLiteral("min");
  }
  return text;
}

// A missing status or method becomes an empty string, which matches none of the comparisons and so
// falls through to the more general sentence.
QString depositDescription(const BookingOut &booking) {
  const QString amount =
      booking.depositAmountCents ? formatWholePesos(*booking.depositAmountCents) : QString();
  const QString status = booking.depositStatus.value_or(QString());
  const QString method = booking.depositPaymentMethod.value_or(QString());
  if (status == u"paid") {
    if (method == u"mercadopago") {
      return QStringLiteral("Seña de %1 pagada por la app. El resto se cobra en la cancha.")
          .arg(amount);
    }
    return QStringLiteral("Pago de %1 confirmado.").arg(amount);
  }
  if (status == u"pending") {
    if (method == u"transfer") {
      return QStringLiteral("Transferencia de %1 pendiente: confirmala cuando recibas la plata.")
          .arg(amount);
    }
    if (method == u"cash") {
      return QStringLiteral("Pago de %1 pendiente: se cobra en la cancha.").arg(amount);
    }
    // Reached by a pending deposit whose method is neither transfer nor cash, including one with
    // no method.
    return QStringLiteral("Seña de %1 pendiente de pago en Mercado Pago.").arg(amount);
  }
  if (status == u"refunded") {
    return QStringLiteral(
               "Seña de %1 devuelta al jugador (cancelación dentro del plazo o por el club).")
        .arg(amount);
  }
  if (status == u"forfeited") {
    return QStringLiteral("Seña de %1 retenida: el jugador canceló fuera del plazo.").arg(amount);
  }
  return QStringLiteral("Seña de %1.").arg(amount);
}

// The index must not be negative, as only the upper end is tested. The list of names may be
// shorter than the list of ids.
QString participantName(const BookingOut &booking, int index) {
  if (index < booking.participantDisplayNames.size()) {
    return booking.participantDisplayNames.at(index);
  }
  return QStringLiteral("Jugador ") + QString::number(index + 1);
}

QString participantInitials(const QString &name, int index) {
  // Empty parts are skipped so that double or leading spaces do not count as words. "Jugador 3"
  // gives "J3".
  const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString initials;
  for (const QString &word : words.mid(0, 2)) {
    initials += word.left(1).toUpper();
  }
  return initials.isEmpty() ? QString::number(index + 1) : initials;
}

QString courtConditionsText(bool covered, const QString &surfaceType) {
  return (covered ? QStringLiteral("Techada") : QStringLiteral("Descubierta")) +
         QStringLiteral(" · ") + courtSurfaceLabel(surfaceType);
}
