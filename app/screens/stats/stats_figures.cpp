#include "screens/stats/stats_figures.h"

#include "core/format/date_format.h"
#include "core/format/money_sum.h"
#include "providers/club_providers.h"
#include "screens/stats/stats_money.h"

namespace {

constexpr int weekDays = 7;

} // namespace

QString revenueCurrency(const std::optional<RevenueOut> &revenue) {
  if (!revenue || revenue->totals.isEmpty()) {
    return QStringLiteral("ARS");
  }
  return revenue->totals.first().currency;
}

std::optional<qint64> revenueTotal(const std::optional<RevenueOut> &revenue) {
  // The page adds every entry whatever its currency, as one figure in the first one's.
  const QString all = QStringLiteral("all");
  MoneySums sums;
  sums.add(all, 0);
  if (revenue) {
    for (const RevenueByPurposeOut &entry : revenue->totals) {
      sums.add(all, entry.amountCents);
    }
  }
  if (sums.overflowed()) {
    return std::nullopt;
  }
  return sums.totals().value(all);
}

std::optional<double> revenueTrend(qint64 current, qint64 previous) {
  if (previous < 1) {
    return std::nullopt;
  }
  return (double(current) - double(previous)) / double(previous) * 100.0;
}

QString purposeLabel(const QString &purpose) {
  if (purpose == u"booking") {
    return QStringLiteral("Reservas");
  }
  if (purpose == u"tournament") {
    return QStringLiteral("Torneos");
  }
  if (purpose == u"deposit") {
    return QStringLiteral("Señas");
  }
  return purpose;
}

std::optional<QString> revenueBreakdown(const QList<RevenueByPurposeOut> &totals,
                                        const QString &currency) {
  QStringList parts;
  for (const RevenueByPurposeOut &entry : totals) {
    if (entry.amountCents >= 1) {
      parts.append(purposeLabel(entry.purpose) + u' ' +
                   formatMoneyShort(entry.amountCents, currency));
    }
  }
  if (parts.isEmpty()) {
    return std::nullopt;
  }
  return parts.join(QStringLiteral(" · "));
}

QString averageRatingText(const std::optional<ReviewSummary> &summary) {
  if (!summary || !summary->averageRating) {
    return QStringLiteral("—");
  }
  return formatDecimal(*summary->averageRating, 1);
}

QList<double> sparklineValues(const QList<DailyRevenue> &days) {
  if (days.isEmpty()) {
    return QList<double>(weekDays, 0.0);
  }
  QList<double> values;
  for (const DailyRevenue &day : days) {
    values.append(double(day.amountCents) / 100.0);
  }
  return values;
}

QStringList sparklineLabels(const QList<DailyRevenue> &days) {
  QStringList labels;
  for (const DailyRevenue &day : days) {
    labels.append(capitalizeFirst(
        formatDate(day.day, QStringLiteral("EEE"), QStringLiteral("es")).remove(u'.')));
  }
  return labels;
}

QString sparklineTotal(const QList<DailyRevenue> &days, const QString &currency) {
  const QString all = QStringLiteral("all");
  MoneySums sums;
  sums.add(all, 0);
  for (const DailyRevenue &day : days) {
    sums.add(all, day.amountCents);
  }
  return sums.overflowed() ? sums.text() : formatMoneyShort(sums.totals().value(all), currency);
}
