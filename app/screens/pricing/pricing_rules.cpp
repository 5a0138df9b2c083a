/*
 * Folds stored rules into groups with the same court, band and price, and words those groups for
 * the list page. Grouping gives each rule a text key, gathers days and ids under it, and sorts at
 * the end. The functions work from their arguments alone and keep nothing between calls.
 */
#include "screens/pricing/pricing_rules.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// A rule for every court from 480 to 600 at 800000 cents gives "all|480|600|800000". The weekday
// is left out on purpose, as that is what brings the rules of several days together.
QString groupKey(const PricingRuleOut &rule) {
  return rule.courtId.value_or(QStringLiteral("all")) + QLatin1Char('|') +
         QString::number(rule.startMinute) + QLatin1Char('|') + QString::number(rule.endMinute) +
         QLatin1Char('|') + QString::number(rule.priceCents);
}

bool holdsAll(const QSet<int> &distinct, std::initializer_list<int> days) {
  return std::all_of(days.begin(), days.end(), [&](int day) { return distinct.contains(day); });
}

} // namespace

QList<PricingRuleGroup> groupPricingRules(const QList<PricingRuleOut> &rules) {
  QList<PricingRuleGroup> groups;
  for (const PricingRuleOut &rule : rules) {
    const QString key = groupKey(rule);
    auto found = std::find_if(groups.begin(), groups.end(),
                              [&](const PricingRuleGroup &group) { return group.key == key; });
    if (found == groups.end()) {
      groups.append(PricingRuleGroup{.key = key,
                                     .courtId = rule.courtId,
                                     .startMinute = rule.startMinute,
                                     .endMinute = rule.endMinute,
                                     .priceCents = rule.priceCents});
      // append() can move the list's storage and leave `found` dangling, so it is set again to the
      // new last group.
      found = groups.end() - 1;
    }
    found->days.append(rule.dayOfWeek);
    found->ruleIds.append(rule.id);
  }
  for (PricingRuleGroup &group : groups) {
    std::sort(group.days.begin(), group.days.end());
  }
  // Must come after the days are sorted, because first() stands for the earliest day. Each group
  // received a day when it was made, so first() has one to read.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const PricingRuleGroup &a, const PricingRuleGroup &b) {
                     if (a.days.first() != b.days.first()) {
                       return a.days.first() < b.days.first();
                     }
                     return a.startMinute < b.startMinute;
                   });
  return groups;
}

QString pricingDaysLabel(const QList<int> &days) {
  // Repeated days do not hide a named set: 5, 5, 6 still reads "Fin de semana". The names below
  // come from the list itself, so there a repeated day is named twice.
  const QSet<int> distinct(days.begin(), days.end());
  if (distinct.size() == 7) {
    return QStringLiteral("Todos los días");
  }
  if (distinct.size() == 5 && holdsAll(distinct, {0, 1, 2, 3, 4})) {
    return QStringLiteral("Lun a Vie");
  }
  if (distinct.size() == 2 && holdsAll(distinct, {5, 6})) {
    return QStringLiteral("Fin de semana");
  }
  QStringList names;
  for (const int day : days) {
    names.append(shortDayName(day));
  }
  return names.join(QStringLiteral(", "));
}

QString minutesToTime(int minutes) {
  // Hours and remaining minutes are each padded to two digits: 545 splits into 9 and 5 and gives
  // "09:05".
  return QStringLiteral("%1:%2")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString pricingRulesCountText(int groups) {
  if (groups == 0) {
    return QStringLiteral("Los precios usan el valor base de cada cancha");
  }
  // The same ending serves both words: 1 gives "1 regla activa", 3 gives "3 reglas activas".
  const QString plural = groups == 1 ? QString() : QStringLiteral("s");
  return QString::number(groups) + QStringLiteral(" regla") + plural + QStringLiteral(" activa") +
         plural;
}
