/*
 * Turns one session record into the ratios and Spanish texts that the session card and the detail
 * header draw. The functions keep no state, and the longer texts are built from the shorter ones,
 * so a change to the places or waitlist wording reaches both screens. Amounts arrive in cents and
 * are formatted only here.
 */
#include "screens/classes/session_figures.h"

#include "core/format/date_format.h"
#include "core/format/money_format.h"

bool isFullSession(const ClassSessionWithStatsOut &session) {
  // An overbooked session, such as 9 bookings for 8 places, still counts as full.
  return session.bookedCount >= session.capacity;
}

double sessionFillRatio(const ClassSessionWithStatsOut &session) {
  // The capacity test avoids a division by zero, and the casts avoid integer division: 3 of 8
  // gives 0.375, not 0. The result isn't capped, so 9 of 8 gives 1.125.
  return session.capacity < 1 ? 0.0 : double(session.bookedCount) / double(session.capacity);
}

double sessionRevenueRatio(const ClassSessionWithStatsOut &session) {
  return session.maxRevenueCents < 1
             ? 0.0
             : double(session.revenueCents) / double(session.maxRevenueCents);
}

QString sessionPlacesText(const ClassSessionWithStatsOut &session) {
  return QString::number(session.bookedCount) + QLatin1Char('/') +
         QString::number(session.capacity);
}

QString waitlistCountText(int count) {
  return QString::number(count) + QStringLiteral(" en lista de espera");
}

std::optional<QString> sessionCardWaitlistText(const ClassSessionWithStatsOut &session) {
  // With 5 of 8 booked and 2 waiting this gives nothing, while sessionEnrolledText still shows
  // those 2.
  if (!isFullSession(session) || session.waitlistCount <= 0) {
    return std::nullopt;
  }
  return waitlistCountText(session.waitlistCount);
}

QString sessionPriceText(const ClassSessionWithStatsOut &session) {
  return formatWholePesos(session.priceCents) + QStringLiteral(" por persona");
}

QString sessionRevenueText(const ClassSessionWithStatsOut &session) {
  return formatWholePesos(session.revenueCents) + QStringLiteral(" / ") +
         formatWholePesos(session.maxRevenueCents);
}

QString sessionCardDate(const QDateTime &startsAt) {
  return formatDate(startsAt.toLocalTime(), QStringLiteral("EEE d/M HH:mm"), QStringLiteral("es"));
}

QString sessionDetailDate(const QDateTime &startsAt) {
  return formatDate(startsAt.toLocalTime(), QStringLiteral("EEEE d/M HH:mm"), QStringLiteral("es"));
}

QString sessionEnrolledText(const ClassSessionWithStatsOut &session) {
  QString text = sessionPlacesText(session) + QStringLiteral(" inscriptos");
  if (session.waitlistCount >= 1) {
    text += QStringLiteral(" · ") + waitlistCountText(session.waitlistCount);
  }
  return text;
}

QString sessionCollectedText(const ClassSessionWithStatsOut &session) {
  return QStringLiteral("Recaudado: ") + formatWholePesos(session.revenueCents) +
         QStringLiteral(" · Máximo posible: ") + formatWholePesos(session.maxRevenueCents);
}
