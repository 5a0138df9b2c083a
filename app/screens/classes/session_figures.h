#pragma once

#include "models/class_records.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What a class session's figures say, as its card and the session detail show them. Every
// figure comes from the service: only the two ratios are worked out here.

// Every place taken (a session without places and without bookings counts as full).
bool isFullSession(const ClassSessionWithStatsOut &session);
// Places taken over places offered; 0 without places.
double sessionFillRatio(const ClassSessionWithStatsOut &session);
// Revenue over the revenue of a full session; 0 when that is under a cent.
double sessionRevenueRatio(const ClassSessionWithStatsOut &session);

// "8/8".
QString sessionPlacesText(const ClassSessionWithStatsOut &session);
// "1 en lista de espera", "3 en lista de espera".
QString waitlistCountText(int count);
// The card's waitlist line: only on a full session with someone waiting.
std::optional<QString> sessionCardWaitlistText(const ClassSessionWithStatsOut &session);
// "$16 por persona".
QString sessionPriceText(const ClassSessionWithStatsOut &session);
// "$1500 / $3000".
QString sessionRevenueText(const ClassSessionWithStatsOut &session);

// The card's start, "lun 4/5 19:00", in local time.
QString sessionCardDate(const QDateTime &startsAt);
// The detail's start, "lunes 4/5 19:00", in local time.
QString sessionDetailDate(const QDateTime &startsAt);
// "8/8 inscriptos", and " · 2 en lista de espera" when someone waits.
QString sessionEnrolledText(const ClassSessionWithStatsOut &session);
// "Recaudado: $1500 · Máximo posible: $3000".
QString sessionCollectedText(const ClassSessionWithStatsOut &session);
