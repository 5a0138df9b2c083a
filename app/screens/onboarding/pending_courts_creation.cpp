/*
 * Drains a shared list whose entries record their own progress. A court first gets its id, then a
 * count of created bands. Each mark is written only once its request has succeeded.
 */
#include "screens/onboarding/pending_courts_creation.h"

#include "repositories/courts_repository.h"
#include "repositories/pricing_repository.h"

QCoro::Task<> createPendingCourts(std::shared_ptr<QList<PendingCourt>> pending, QString clubId,
                                  std::shared_ptr<const CourtsRepository> courts,
                                  std::shared_ptr<const PricingRepository> pricing) {
  while (!pending->isEmpty()) {
    PendingCourt &next = pending->first();
    if (!next.createdId) {
      const CourtInput input = courtInputOf(next.court);
      QCoro::Task<CourtOut> creating = courts->createCourt(clubId, input);
      const CourtOut created = co_await std::move(creating);
      // The list is only read again after this await, never held across it.
      pending->first().createdId = created.id;
    }
    // The count is also the next index: with 2 of 3 bands made, a resumed run starts at bands[2].
    while (pending->first().bandsCreated < pending->first().court.bands.size()) {
      const PendingCourt &court = pending->first();
      const PricingRuleInput rule =
          ruleInputOf(*court.createdId, court.court.bands[court.bandsCreated]);
      QCoro::Task<PricingRuleOut> adding = pricing->createRule(clubId, rule);
      co_await std::move(adding);
      // Looked up afresh, since references taken before the await may no longer be valid.
      ++pending->first().bandsCreated;
    }
    pending->removeFirst();
  }
}
