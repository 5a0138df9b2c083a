/*
 * Builds sample courts and bookings by writing JSON and parsing it with the records' own fromJson,
 * so a sample obeys the same rules as a real answer. The JSON builders can also be used alone,
 * where a test needs the raw answer. PinnedTimeZone is separate: it changes the zone of the whole
 * process while it lives.
 */
#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <ctime>
#include <optional>

// Records of the bookings hub as the service sends them, and a local time zone pinned for one
// test.

inline QJsonObject courtJson(const QString &id, const QString &name, bool active = true,
                             const QString &first = QStringLiteral("08:00"),
                             const QString &last = QStringLiteral("23:00"), int slot = 90) {
  // Every key is written out, so a sample does not lean on the record's defaults for hours or slot
  // length.
  return QJsonObject{{"id", id},
                     {"club_id", "c1"},
                     {"name", name},
                     {"is_active", active},
                     {"first_slot_time", first},
                     {"last_slot_end_time", last},
                     {"slot_duration_minutes", slot},
                     {"created_at", "2025-01-01T10:00:00"}};
}

inline CourtOut court(const QString &id, const QString &name, bool active = true,
                      const QString &first = QStringLiteral("08:00"),
                      const QString &last = QStringLiteral("23:00"), int slot = 90) {
  return CourtOut::fromJson(courtJson(id, name, active, first, last, slot));
}

// Times are instants: give them with "Z" or an offset.
inline QJsonObject bookingJson(const QString &id, const QString &courtId, const QString &startsAt,
                               const QString &endsAt,
                               const QString &status = QStringLiteral("booked")) {
  return QJsonObject{{"id", id},
                     {"club_id", "c1"},
                     {"court_id", courtId},
                     {"starts_at", startsAt},
                     {"ends_at", endsAt},
                     {"status", status},
                     {"created_at", "2025-01-01T10:00:00Z"},
                     {"created_by_user_id", "u0"},
                     {"participant_user_ids", QJsonArray{}}};
}

inline BookingOut booking(const QString &id, const QString &courtId, const QDateTime &startsAt,
                          const QDateTime &endsAt,
                          const QString &status = QStringLiteral("booked")) {
  // Converting to UTC first makes the text end in "Z", so a local start keeps its instant: 10:00
  // at UTC-3 is sent as 13:00 with "Z".
  return BookingOut::fromJson(bookingJson(id, courtId, startsAt.toUTC().toString(Qt::ISODateWithMs),
                                          endsAt.toUTC().toString(Qt::ISODateWithMs), status));
}

// The process's local zone for one test (the zone of the run is put back afterwards).
class PinnedTimeZone {
public:
  explicit PinnedTimeZone(const QByteArray &zone) {
    // Asked separately because an empty TZ and an unset one are different states to put back.
    if (qEnvironmentVariableIsSet("TZ")) {
      previous_ = qgetenv("TZ");
    }
    qputenv("TZ", zone);
    // Makes the C library read TZ again; changing the variable alone may leave the old zone in
    // use.
    tzset();
  }
  ~PinnedTimeZone() {
    if (previous_) {
      qputenv("TZ", *previous_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  // A copy would put the old zone back twice, the first time while the pin is still wanted.
  PinnedTimeZone(const PinnedTimeZone &) = delete;
  PinnedTimeZone &operator=(const PinnedTimeZone &) = delete;

private:
  // Empty when TZ was not set, in which case the destructor removes the variable.
  std::optional<QByteArray> previous_;
};
