#pragma once

#include "models/court_records.h"
#include "screens/common/schedule_days.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Rules that differ only in their weekday, shown and deleted as one.
struct PricingRuleGroup {
  QString key{};
  // None for every court.
  std::optional<QString> courtId{};
  int startMinute = 0;
  int endMinute = 0;
  qint64 priceCents = 0;
  // One entry per rule, ascending.
  QList<int> days{};
  // One per rule, in the order the rules arrived.
  QStringList ruleIds{};
};

// The groups, by their first day and then their start; equal ones keep their arrival order.
QList<PricingRuleGroup> groupPricingRules(const QList<PricingRuleOut> &rules);
// "Todos los días", "Lun a Vie", "Fin de semana", or the days' short names in list order.
QString pricingDaysLabel(const QList<int> &days);
// Minutes after midnight as "HH:mm": 480 gives "08:00", 1439 "23:59".
QString minutesToTime(int minutes);
// The header's subtitle for a number of groups.
QString pricingRulesCountText(int groups);
