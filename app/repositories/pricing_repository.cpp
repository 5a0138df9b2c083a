/*
 * Lists, creates and deletes a club's pricing rules, with one request each under the club's
 * pricing-rules path.
 */
#include "repositories/pricing_repository.h"

#include "repositories/service_call.h"

#include <utility>

PricingRepository::PricingRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<PricingRuleOut>> PricingRepository::listRules(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("pricing-rules")}))
      .list<PricingRuleOut>();
}

QCoro::Task<PricingRuleOut> PricingRepository::createRule(const QString &clubId,
                                                          const PricingRuleInput &rule) const {
  // court_id goes as null when the rule has no court, which stands for every court, so the key
  // must stay with always(). A band from 08:00 to 12:00 is sent as start_minute 480 and end_minute
  // 720, and a price of 1500 pesos as 150000 in price_cents.
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("pricing-rules")}))
      .body(JsonBody()
                .always("court_id", rule.courtId)
                .always("day_of_week", rule.dayOfWeek)
                .always("start_minute", rule.startMinute)
                .always("end_minute", rule.endMinute)
                .always("price_cents", rule.priceCents)
                .always("currency", QStringLiteral("ARS")))
      .record<PricingRuleOut>();
}

QCoro::Task<> PricingRepository::deleteRule(const QString &clubId, const QString &ruleId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("pricing-rules"), ruleId}))
      .nothing();
}
