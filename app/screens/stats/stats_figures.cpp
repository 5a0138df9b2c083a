/*
 * Turns the service's records into the numbers and texts the statistics page shows, without
 * keeping state. Sums go through MoneySums, which keeps currencies apart and reports an overflow,
 * and each function decides what that overflow turns into. Amounts stay in cents until a formatter
 * or the chart needs units.
 */
#include "screens/stats/stats_figures.h"

#include "core/format/date_format.h"
#include "core/format/money_sum.h"
#include "providers/club_providers.h"
#include "screens/common/charge_purposes.h"
#include "screens/common/rating_text.h"
#include "screens/stats/stats_money.h"

#include <algorithm>
#include <iterator>

namespace {

// The length of the flat line that stands for an empty week.
constexpr int weekDays = 7;

} // namespace

QString revenueCurrency(const std::optional<RevenueOut> &revenue) {
  if (!revenue || revenue->totals.isEmpty()) {
    return QStringLiteral("ARS");
  }
  return revenue->totals.first().currency;
}

// The two empty results differ: no revenue gives an empty map, which is written as zero, while an
// overflow gives none, so that the caller can show something other than an amount.
std::optional<QMap<QString, qint64>> revenueTotals(const std::optional<RevenueOut> &revenue) {
  MoneySums sums;
  if (revenue) {
    for (const RevenueByPurposeOut &entry : revenue->totals) {
      sums.add(entry.currency, entry.amountCents);
    }
  }
  if (sums.overflowed()) {
    return std::nullopt;
  }
  return sums.totals();
}

QString revenueTotalsText(const QMap<QString, qint64> &totals) {
  return joinByCurrency(totals, formatMoney);
}

std::optional<double> revenueTrend(qint64 current, qint64 previous) {
  // Also keeps the division away from zero and from a negative base. 15000 against 10000 gives 50,
  // and 0 against 10000 gives -100.
  if (previous < 1) {
    return std::nullopt;
  }
  return (double(current) - double(previous)) / double(previous) * 100.0;
}

std::optional<QString> revenueBreakdown(const QList<RevenueByPurposeOut> &totals) {
  // One line per kind and currency, where the first of its purposes came.
  struct Line {
    QString label;
    QString currency;
    MoneySums sum;
  };
  QList<Line> lines;
  for (const RevenueByPurposeOut &entry : totals) {
    // Zero and negative entries add no line and do not lower another's sum.
    if (entry.amountCents < 1) {
      continue;
    }
    // Lines are matched by label and not by purpose, so purposes that share a label fall into one
    // line per currency.
    const QString label = chargePurposeLabel(entry.purpose);
    auto line = std::find_if(lines.begin(), lines.end(), [&](const Line &each) {
      return each.label == label && each.currency == entry.currency;
    });
    if (line == lines.end()) {
      lines.append(Line{.label = label, .currency = entry.currency, .sum = {}});
      // Appending can move the list's storage, so the iterator is taken again from the end.
      line = std::prev(lines.end());
    }
    line->sum.add(entry.currency, entry.amountCents);
  }
  QStringList parts;
  for (const Line &line : std::as_const(lines)) {
    // An overflow replaces the amount of its own line only; the other lines keep theirs.
    parts.append(line.label + u' ' +
                 (line.sum.overflowed()
                      ? line.sum.text()
                      : formatMoneyShort(line.sum.totals().value(line.currency), line.currency)));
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
  return ratingText(*summary->averageRating);
}

QList<double> sparklineValues(const QList<DailyRevenue> &days, const QString &currency) {
  if (days.isEmpty()) {
    return QList<double>(weekDays, 0.0);
  }
  QList<double> values;
  for (const DailyRevenue &day : days) {
    // A day without that currency counts as 0. Cents are kept as a fraction: 730050 becomes
    // 7300.5.
    values.append(double(day.amounts.value(currency)) / 100.0);
  }
  return values;
}

QStringList sparklineLabels(const QList<DailyRevenue> &days) {
  QStringList labels;
  for (const DailyRevenue &day : days) {
    // The dot of an abbreviation is dropped, so "lun." reads "Lun".
    labels.append(capitalizeFirst(
        formatDate(day.day, QStringLiteral("EEE"), QStringLiteral("es")).remove(u'.')));
  }
  return labels;
}

QString sparklineTotal(const QList<DailyRevenue> &days, const QString &currency) {
  const QString all = QStringLiteral("all");
  MoneySums sums;
  // The sum runs under a neutral key that starts at 0, so an empty week is written as a zero
  // amount; the currency only picks the amounts and the symbol.
  sums.add(all, 0);
  for (const DailyRevenue &day : days) {
    sums.add(all, day.amounts.value(currency));
  }
  return sums.overflowed() ? sums.text() : formatMoneyShort(sums.totals().value(all), currency);
}
