/*
 * Turns the recurrence choices into the texts a booking is sent with, and refuses an end the
 * config cannot describe.
 */
#include "screens/bookings/manual_booking_recurrence.h"

QString recurrenceTypeText(RecurrenceType type) {
  switch (type) {
  case RecurrenceType::daily:
    return QStringLiteral("daily");
  case RecurrenceType::monthly:
    return QStringLiteral("monthly");
  case RecurrenceType::weekly:
    // Leaves the switch for the shared return, so a value outside the enumerators also gives
    // "weekly".
    break;
  }
  return QStringLiteral("weekly");
}

QString recurrenceEndModeText(RecurrenceEndMode mode) {
  switch (mode) {
  case RecurrenceEndMode::untilDate:
    return QStringLiteral("until_date");
  case RecurrenceEndMode::maxOccurrences:
    return QStringLiteral("max_occurrences");
  case RecurrenceEndMode::indefinite:
    break;
  }
  return QStringLiteral("indefinite");
}

std::optional<QString> RecurrenceConfig::validate() const {
  // While disabled, any end mode passes: untilDate gives none when off and the message when on.
  if (enabled && endMode != RecurrenceEndMode::indefinite) {
    return QStringLiteral("Indicá cuándo termina el turno fijo");
  }
  return std::nullopt;
}
