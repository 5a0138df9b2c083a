#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// The arithmetic of the occupancy heat map, kept apart from its painting so that every share
// and colour level can be checked without a window.

// Court id to day key ("yyyy-MM-dd", local) to the share of the court's slots taken, 0 to 1.
using OccupancyMatrix = QHash<QString, QHash<QString, double>>;

// How many whole slots the court offers in one day; 0 or less when it offers none. Opening
// times that cannot be read count as 08:00 and 23:00.
int totalSlotsForCourt(const CourtOut &court);

// The local day key of an instant or a local midnight.
QString occupancyDayKey(const QDateTime &when);

// `days` consecutive local days from `from`, stepped on the calendar.
QList<QDateTime> occupancyDays(const QDateTime &from, int days);

// Each confirmed booking counts once, on the local day it starts, whatever its length.
OccupancyMatrix buildOccupancyMatrix(const QList<CourtOut> &courts,
                                     const QList<BookingOut> &bookings, const QDateTime &from,
                                     int days);

// The share of a court on a day; 0 when the court or the day is not in the matrix.
double occupancyAt(const OccupancyMatrix &matrix, const QString &courtId, const QString &dayKey);

// The five colour levels, from empty to full, in the legend's order.
enum class OccupancyLevel { free, low, medium, high, full };

OccupancyLevel occupancyLevelOf(double occupancy);
// The legend's label of a level: "Libre", "Baja", "Media", "Alta", "Completa".
QString occupancyLevelLabel(OccupancyLevel level);
// The share as a whole percentage, halves away from zero, without a percent sign.
QString occupancyPercentText(double occupancy);
