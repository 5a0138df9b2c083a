#pragma once

#include "models/analytics_records.h"
#include "models/review_records.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct DailyRevenue;

// What the statistics page works out from the service's figures before it shows them.

// The currency of the period's first total, "ARS" without one; every revenue figure of the page
// is written in it.
QString revenueCurrency(const std::optional<RevenueOut> &revenue);
// Every total of the period added up in its own currency, never one currency into another;
// empty without a revenue, none when a sum would not fit.
std::optional<QMap<QString, qint64>> revenueTotals(const std::optional<RevenueOut> &revenue);
// The totals as the page writes them: "$130.000 + US$40", pesos first; "$0" when empty.
QString revenueTotalsText(const QMap<QString, qint64> &totals);
// The change against the previous span in percent; none when the previous span took less than
// a cent, so that a first week with money does not read as an infinite rise.
std::optional<double> revenueTrend(qint64 current, qint64 previous);
// "Reservas de cancha $73k · Torneos $950": the money of each kind of charge in its currency,
// the purposes of one kind added up, in the order received; none without money.
std::optional<QString> revenueBreakdown(const QList<RevenueByPurposeOut> &totals);

// The average rating with one decimal and a comma ("4,3"), "—" without one.
QString averageRatingText(const std::optional<ReviewSummary> &summary);

// The week's amounts in that currency in whole units, oldest first; seven zeros for an empty
// week.
QList<double> sparklineValues(const QList<DailyRevenue> &days, const QString &currency);
// The week's days as "Lun", "Mar"…; none for an empty week.
QStringList sparklineLabels(const QList<DailyRevenue> &days);
// The week's total in that currency, in the short format.
QString sparklineTotal(const QList<DailyRevenue> &days, const QString &currency);
