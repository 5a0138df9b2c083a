#pragma once

#include "core/http/http_client.h"
#include "models/court_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One price band of one weekday; minutes after midnight.
struct PricingRuleInput {
  // None for every court.
  std::optional<QString> courtId{};
  int dayOfWeek = 0;
  int startMinute = 0;
  int endMinute = 0;
  qint64 priceCents = 0;
};

class PricingRepository {
public:
  explicit PricingRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<PricingRuleOut>> listRules(const QString &clubId) const;
  // Prices are always in pesos.
  QCoro::Task<PricingRuleOut> createRule(const QString &clubId, const PricingRuleInput &rule) const;
  QCoro::Task<> deleteRule(const QString &clubId, const QString &ruleId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
