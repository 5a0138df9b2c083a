#pragma once

#include "models/court_records.h"
#include "models/tournament_match_records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// The small time rules of placing tournament matches by hand on the agenda: where a tap
// snaps to, whether it falls on a placed match, whether a match fits in a court's hours, and
// the bounds of the start and length steppers.

// To the nearest quarter hour; 23:53 stays at 23:00, the last start of a day.
QTime snapTo15(const QTime &time);

// Whether a labelled slot of this court on this local day covers the time: from its start,
// included, to its end, excluded. A slot that runs past midnight covers the rest of its day.
bool occupiedBySlot(const QTime &time, const QString &courtId, const QDate &day,
                    const QList<TournamentSlotOut> &placed);

// Whether a match from `start` for `durationMinutes` lies within the court's opening hours; it
// may end exactly at the closing time, and a closing at "00:00" is midnight at the end of the
// day. Hours that hold no ":" are not checked.
bool isWithinCourtHours(const QTime &start, int durationMinutes, const CourtOut &court);
// Why a placement was refused: "El horario está fuera del rango operativo (09:00–22:00)", with
// " de " and the court's name before the hours when `named`.
QString courtHoursRefusal(const CourtOut &court, bool named);

// Where a match from `start` for `durationMinutes` ends, on the clock: past midnight it reads
// as the next day's time (23:00 for 90 minutes ends at 00:30).
QTime slotEndTime(const QTime &start, int durationMinutes);

inline constexpr int stepMinutes = 15;
inline constexpr int latestStartMinute = 23 * 60;
inline constexpr int shortestMatchMinutes = 15;
inline constexpr int longestMatchMinutes = 240;
// A start moved by the stepper, held within 00:00..23:00.
QTime steppedStart(const QTime &start, int deltaMinutes);
// A length moved by the stepper, held within 15..240 minutes.
int steppedDuration(int durationMinutes, int deltaMinutes);
// A placed slot's length in whole minutes; one shorter than a minute is edited as 90.
int editedDurationMinutes(const TournamentSlotOut &slot);
