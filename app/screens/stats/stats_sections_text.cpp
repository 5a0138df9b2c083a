/*
 * Words the figures of the lower statistics sections in Spanish. The leaderboard values arrive as
 * doubles and pass through whole before they are formatted, while the review and shop figures are
 * already integers and go straight into their texts.
 */
#include "screens/stats/stats_sections_text.h"

#include "core/format/date_format.h"
#include "screens/stats/stats_money.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {

constexpr int shownBestSellers = 5;

// Converting NaN or an infinity to an integer is undefined in C++, so both become 0. A finite
// value must still fit in a qint64.
qint64 whole(double value) {
  return std::isfinite(value) ? qint64(std::trunc(value)) : 0;
}

// The word follows the truncated number, not the raw one: 1.9 gives "1 partido" and 0.4 gives "0
// partidos".
QString counted(double value, const QString &one, const QString &many) {
  const qint64 n = whole(value);
  return QString::number(n) + u' ' + (n == 1 ? one : many);
}

} // namespace

QString matchesText(double value) {
  return counted(value, QStringLiteral("partido"), QStringLiteral("partidos"));
}

QString spendText(double cents, const QString &currency) {
  return formatMoney(whole(cents), currency);
}

QString eventsText(double value) {
  return counted(value, QStringLiteral("evento"), QStringLiteral("eventos"));
}

QString joinedText(double seconds) {
  // Read as UTC and moved to the local zone only for display, so a join close to midnight can show
  // the neighbouring day.
  const QDateTime when = QDateTime::fromSecsSinceEpoch(whole(seconds), QTimeZone::utc());
  return formatDate(when.toLocalTime(), QStringLiteral("d MMM"), QStringLiteral("es"));
}

QString leaderboardInitial(const QString &name) {
  return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QString reviewsCountText(int total) {
  return QString::number(total) +
         (total == 1 ? QStringLiteral(" reseña") : QStringLiteral(" reseñas"));
}

QString ratingsSummaryLine(const std::optional<ReviewSummary> &summary) {
  if (!summary || summary->totalReviews == 0) {
    return QStringLiteral("Aún no hay reseñas");
  }
  return reviewsCountText(summary->totalReviews);
}

bool hasSales(const StoreStatsOut &stats) {
  return stats.ordersCount >= 1 || !stats.topProducts.isEmpty();
}

QList<StoreTopProduct> topFive(const QList<StoreTopProduct> &products) {
  // mid stops at the end of the list: three products give three, and an empty list stays empty.
  return products.mid(0, shownBestSellers);
}

QString topProductText(const StoreTopProduct &product, const QString &currency) {
  return QString::number(product.qtySold) + QStringLiteral(" u. · ") +
         formatMoneyShort(product.revenueCents, currency);
}

QString stockoutText(int timesOut) {
  return QStringLiteral("se agotó ") + QString::number(timesOut) +
         (timesOut == 1 ? QStringLiteral(" vez") : QStringLiteral(" veces"));
}
