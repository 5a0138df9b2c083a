#include "booking_calendar.h"

#include "club_records.h"
#include "standin_http.h"

namespace {

int minutesOf(const QString &hhmm, int fallback) {
  const QTime time = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
  return time.isValid() ? time.msecsSinceStartOfDay() / 60000 : fallback;
}

// A closing time of "00:00" is midnight at the end of the day.
int closingMinutesOf(const QString &hhmm, int fallback) {
  const int minutes = minutesOf(hhmm, fallback);
  return minutes == 0 ? 24 * 60 : minutes;
}

struct OpeningHours {
  bool open = true;
  int fromMinute = 0;
  int toMinute = 0;
};

// The stored opening hours of that weekday (0 Monday); a club without a row for the day opens
// for the court's own first and last slot.
OpeningHours openingHoursOf(const JsonStore &store, const QString &clubId, const QJsonObject &court,
                            const QDate &day) {
  OpeningHours hours{
      true, minutesOf(court.value(QStringLiteral("first_slot_time")).toString(), 8 * 60),
      closingMinutesOf(court.value(QStringLiteral("last_slot_end_time")).toString(), 23 * 60)};
  for (const QJsonObject &row : store.list(clubPath(clubId, QStringLiteral("schedule")))) {
    if (row.value(QStringLiteral("day_of_week")).toInt(-1) != day.dayOfWeek() - 1)
      continue;
    hours.open = row.value(QStringLiteral("is_open")).toBool(true);
    hours.fromMinute = minutesOf(row.value(QStringLiteral("open_time")).toString(), 8 * 60);
    hours.toMinute = closingMinutesOf(row.value(QStringLiteral("close_time")).toString(), 23 * 60);
  }
  return hours;
}

QDateTime atMinute(const QDate &day, int minute, const QTimeZone &zone) {
  return QDateTime(day, QTime(0, 0), zone).addSecs(qint64(minute) * 60);
}

} // namespace

QTimeZone clubZone(const JsonStore &store, const QString &clubId) {
  const QTimeZone zone(requireClub(store, clubId)
                           .value(QStringLiteral("timezone"))
                           .toString(defaultTimezone)
                           .toUtf8());
  // Without a zone database Buenos Aires is still three hours behind UTC all year.
  return zone.isValid() ? zone : QTimeZone(-3 * 3600);
}

QDate clubToday(const JsonStore &store, const QString &clubId) {
  return QDateTime::currentDateTimeUtc().toTimeZone(clubZone(store, clubId)).date();
}

std::optional<QDateTime> instantOf(const QString &text, const QTimeZone &zoneless) {
  const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid())
    return std::nullopt;
  if (parsed.timeSpec() == Qt::LocalTime)
    return QDateTime(parsed.date(), parsed.time(), zoneless);
  return parsed;
}

TimeSpan bookingSpan(const QJsonObject &booking) {
  const QTimeZone utc = QTimeZone::utc();
  return {
      instantOf(booking.value(QStringLiteral("starts_at")).toString(), utc).value_or(QDateTime()),
      instantOf(booking.value(QStringLiteral("ends_at")).toString(), utc).value_or(QDateTime())};
}

QString bookingsPath(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("bookings"));
}

QJsonObject requireCourt(const JsonStore &store, const QString &clubId, const QString &courtId) {
  const std::optional<QJsonObject> court =
      store.get(clubPath(clubId, QStringLiteral("courts")), courtId);
  if (!court)
    throw HttpError(404, QStringLiteral("No existe esa cancha"));
  return *court;
}

std::optional<QJsonObject> clashingBooking(const JsonStore &store, const QString &clubId,
                                           const QString &courtId, const TimeSpan &span,
                                           const QString &exceptId) {
  for (const QJsonObject &booking : store.list(bookingsPath(clubId))) {
    if (booking.value(QStringLiteral("court_id")).toString() != courtId ||
        booking.value(QStringLiteral("status")).toString() == u"cancelled" ||
        (!exceptId.isEmpty() && booking.value(QStringLiteral("id")).toString() == exceptId))
      continue;
    if (bookingSpan(booking).overlaps(span))
      return booking;
  }
  return std::nullopt;
}

std::optional<QJsonObject> clashingClosure(const JsonStore &store, const QString &clubId,
                                           const QString &courtId, const TimeSpan &span) {
  // The panel sends a closure's times as the club's wall-clock time, without a zone.
  const QTimeZone zone = clubZone(store, clubId);
  for (const QJsonObject &closure : store.list(clubPath(clubId, QStringLiteral("closures")))) {
    const QJsonValue court = closure.value(QStringLiteral("court_id"));
    if (court.isString() && court.toString() != courtId)
      continue;
    const auto start = instantOf(closure.value(QStringLiteral("starts_at")).toString(), zone);
    const auto end = instantOf(closure.value(QStringLiteral("ends_at")).toString(), zone);
    if (start && end && TimeSpan{*start, *end}.overlaps(span))
      return closure;
  }
  return std::nullopt;
}

QList<TimeSpan> freeSlots(const JsonStore &store, const QString &clubId, const QJsonObject &court,
                          const QDate &day) {
  if (!court.value(QStringLiteral("is_active")).toBool(true))
    return {};
  const OpeningHours hours = openingHoursOf(store, clubId, court, day);
  const int length = court.value(QStringLiteral("slot_duration_minutes")).toInt(90);
  if (!hours.open || length <= 0)
    return {};
  const QTimeZone zone = clubZone(store, clubId);
  const QString courtId = court.value(QStringLiteral("id")).toString();
  QList<TimeSpan> free;
  for (int minute = hours.fromMinute; minute + length <= hours.toMinute; minute += length) {
    const TimeSpan slot{atMinute(day, minute, zone), atMinute(day, minute + length, zone)};
    if (!clashingBooking(store, clubId, courtId, slot) &&
        !clashingClosure(store, clubId, courtId, slot))
      free.append(slot);
  }
  return free;
}

std::optional<qint64> slotPriceCents(const JsonStore &store, const QString &clubId,
                                     const QJsonObject &court, const QDateTime &start) {
  const QDateTime local = start.toTimeZone(clubZone(store, clubId));
  const int weekday = local.date().dayOfWeek() - 1;
  const int minute = local.time().msecsSinceStartOfDay() / 60000;
  const QString courtId = court.value(QStringLiteral("id")).toString();
  std::optional<qint64> everyCourt;
  for (const QJsonObject &rule : store.list(clubPath(clubId, QStringLiteral("pricing-rules")))) {
    if (!rule.value(QStringLiteral("active")).toBool(true) ||
        rule.value(QStringLiteral("day_of_week")).toInt(-1) != weekday ||
        minute < rule.value(QStringLiteral("start_minute")).toInt() ||
        minute >= rule.value(QStringLiteral("end_minute")).toInt())
      continue;
    const QJsonValue ruleCourt = rule.value(QStringLiteral("court_id"));
    const qint64 cents = rule.value(QStringLiteral("price_cents")).toInteger();
    if (ruleCourt.toString() == courtId)
      return cents;
    if (!ruleCourt.isString())
      everyCourt = cents;
  }
  if (everyCourt)
    return everyCourt;
  const QJsonValue own = court.value(QStringLiteral("price_per_slot_cents"));
  return own.isDouble() ? std::optional<qint64>(own.toInteger()) : std::nullopt;
}

QJsonObject withProofLinks(const StandinState &state, QJsonObject item) {
  const auto link = [&](const QString &fileKey, const QString &urlKey) {
    const QString file = item.take(fileKey).toString();
    if (!file.isEmpty())
      item.insert(urlKey, state.publicBase + QStringLiteral("/media/") + file);
  };
  link(QStringLiteral("proof_file_id"), QStringLiteral("transfer_proof_url"));
  link(QStringLiteral("deposit_proof_file_id"), QStringLiteral("deposit_proof_url"));
  return item;
}
