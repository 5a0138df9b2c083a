#pragma once

#include "models/review_records.h"
#include "models/shop_records.h"

#include <QList>
#include <QString>

#include <optional>

// How the lower sections of the statistics page word their figures. A leaderboard's value is
// a number that the service sends with a fraction; the counts drop it, toward zero.

// "1 partido", "0 partidos", "2 partidos" (from 2.9).
QString matchesText(double value);
// The cents in the page's full money format.
QString spendText(double cents, const QString &currency);
// "1 evento", "3 eventos".
QString eventsText(double value);
// Seconds since 1970 (UTC) as the local day the player joined: "5 dic".
QString joinedText(double seconds);

// The first character of the name in capitals, "?" for an empty name.
QString leaderboardInitial(const QString &name);

// "1 reseña", "3 reseñas", also "0 reseñas".
QString reviewsCountText(int total);
// The ratings section's line under the stars: "Aún no hay reseñas" without any.
QString ratingsSummaryLine(const std::optional<ReviewSummary> &summary);

// Whether the shop sold in the period: an order, or a product among the best sellers.
bool hasSales(const StoreStatsOut &stats);
// The first five best sellers, in the service's order.
QList<StoreTopProduct> topFive(const QList<StoreTopProduct> &products);
// "3 u. · $13k".
QString topProductText(const StoreTopProduct &product, const QString &currency);
// "se agotó 1 vez", "se agotó 0 veces".
QString stockoutText(int timesOut);
