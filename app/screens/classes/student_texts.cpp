/*
 * Supplies the Spanish words for the students list and for a student's detail. Each function
 * depends only on its arguments, and values that may be absent are replaced by a fallback text
 * here, so the widgets and the delegate can draw the results directly. Dates are converted to
 * local time before being formatted.
 */
#include "screens/classes/student_texts.h"

#include "core/format/date_format.h"
#include "core/format/money_format.h"
#include "screens/classes/session_figures.h"

namespace {

QString initialOf(const QString &text) {
  return text.isEmpty() ? QStringLiteral("?") : text.left(1).toUpper();
}

} // namespace

QString classBookingStatusLabel(const QString &status) {
  if (status == u"booked") {
    return QStringLiteral("Reservada");
  }
  if (status == u"attended") {
    return QStringLiteral("Asistió");
  }
  if (status == u"no_show") {
    return QStringLiteral("No vino");
  }
  if (status == u"cancelled") {
    return QStringLiteral("Cancelada");
  }
  return status;
}

QString studentListInitial(const std::optional<QString> &name) {
  // An absent name becomes an empty string first, so it takes the same path as a blank one: "   "
  // is trimmed to nothing and gives "?", while " ana" gives "A".
  return initialOf(name.value_or(QString()).trimmed());
}

QString studentHeaderInitial(const std::optional<QString> &name) {
  return initialOf(name.value_or(QString()));
}

QString studentName(const std::optional<QString> &name) {
  // Only an absent name is replaced; a name stored as an empty string stays empty.
  return name.value_or(QStringLiteral("Sin nombre"));
}

QString studentNextClassText(const std::optional<QDateTime> &nextClassAt) {
  if (!nextClassAt) {
    return QStringLiteral("Sin próximas clases");
  }
  return QStringLiteral("Próxima: ") +
         formatDate(nextClassAt->toLocalTime(), QStringLiteral("d MMM"), QStringLiteral("es"));
}

QStringList studentChips(const ClassStudentSummaryOut &student) {
  QStringList chips;
  // Two active subscriptions still give a single chip.
  if (student.activeSubscriptionCount > 0) {
    chips << QStringLiteral("Mensual");
  }
  if (student.upcomingBookingsCount > 0) {
    chips << QString::number(student.upcomingBookingsCount) + QStringLiteral(" próximas");
  }
  // Added without a condition, so the list is never empty.
  chips << QString::number(student.totalAttendedLast30d) + QStringLiteral(" en 30d");
  return chips;
}

QString studentBookingTitle(const QDateTime &startsAt) {
  return sessionCardDate(startsAt);
}

QString studentBookingSubtitle(const ClassStudentBookingOut &booking) {
  return classBookingStatusLabel(booking.status) + QStringLiteral(" · ") +
         formatWholePesos(booking.priceCents);
}

QString subscriptionEndText(const std::optional<QDateTime> &end) {
  if (!end) {
    return QString();
  }
  return QStringLiteral("hasta ") +
         formatDate(end->toLocalTime(), QStringLiteral("d MMM y"), QStringLiteral("es"));
}
