#pragma once

#include "json_store.h"
#include "standin_state.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The club's calendar as the service keeps it: its time zone, its courts' free slots, what a
// slot costs and what stands in the way of a booking. Every day here is the club's own
// calendar day, whatever the UTC date.

struct TimeSpan {
  QDateTime start;
  QDateTime end;

  bool overlaps(const TimeSpan &other) const { return start < other.end && other.start < end; }
};

QTimeZone clubZone(const JsonStore &store, const QString &clubId);
QDate clubToday(const JsonStore &store, const QString &clubId);

// An ISO-8601 text as an instant: with "Z" or an offset it is that instant, without a zone
// it is wall-clock time in `zoneless`. None when it is not a time.
std::optional<QDateTime> instantOf(const QString &text, const QTimeZone &zoneless);
// A stored booking's span (its times carry their zone).
TimeSpan bookingSpan(const QJsonObject &booking);

QString bookingsPath(const QString &clubId);
// The court, or HttpError 404 with a Spanish "detail".
QJsonObject requireCourt(const JsonStore &store, const QString &clubId, const QString &courtId);

// A booking on that court, not cancelled, that shares time with the span; `exceptId` is left
// out (a booking being moved never stands in its own way).
std::optional<QJsonObject> clashingBooking(const JsonStore &store, const QString &clubId,
                                           const QString &courtId, const TimeSpan &span,
                                           const QString &exceptId = {});
// A closure of that court or of the whole club that shares time with the span.
std::optional<QJsonObject> clashingClosure(const JsonStore &store, const QString &clubId,
                                           const QString &courtId, const TimeSpan &span);

// The court's slots of the club's day that are open, not booked and not closed: slot after
// slot of the court's length from that weekday's opening time until its close.
QList<TimeSpan> freeSlots(const JsonStore &store, const QString &clubId, const QJsonObject &court,
                          const QDate &day);

// The price of a slot starting then: the court's own rule for that weekday and time, else the
// rule for every court, else the court's price; none when nothing sets one.
std::optional<qint64> slotPriceCents(const JsonStore &store, const QString &clubId,
                                     const QJsonObject &court, const QDateTime &start);

// Stored items keep the id of a proof's file, since the stand-in's own address is known only
// once it listens; answers carry its address ("transfer_proof_url" of a payment,
// "deposit_proof_url" of a booking).
QJsonObject withProofLinks(const StandinState &state, QJsonObject item);
