/*
 * Builds the facility repositories on the signed-in client and, on top of them, the selected
 * club's lists. Control runs from a watched list through clubScopedProvider to the repository,
 * which is looked up only when the fetch runs.
 */
#include "providers/court_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

// Watching the client gives a new repository when the session or the address changes. The lists
// below only read the repository, so they keep their data through that change.
const Provider<std::shared_ptr<CourtsRepository>> courtsRepositoryProvider([](Ref &ref) {
  return std::make_shared<CourtsRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<ScheduleRepository>> scheduleRepositoryProvider([](Ref &ref) {
  return std::make_shared<ScheduleRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<PricingRepository>> pricingRepositoryProvider([](Ref &ref) {
  return std::make_shared<PricingRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<ClosuresRepository>> closuresRepositoryProvider([](Ref &ref) {
  return std::make_shared<ClosuresRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<CourtOut>> courtsListProvider =
    clubScopedProvider(courtsRepositoryProvider, &CourtsRepository::listCourts);

const FutureProvider<QList<ClubScheduleOut>> scheduleProvider =
    clubScopedProvider(scheduleRepositoryProvider, &ScheduleRepository::getSchedule);

const FutureProvider<QList<PricingRuleOut>> pricingRulesProvider =
    clubScopedProvider(pricingRepositoryProvider, &PricingRepository::listRules);

// An empty list here may also mean that no club is selected.
const FutureProvider<QList<CourtClosureOut>> closuresListProvider =
    clubScopedProvider(closuresRepositoryProvider, &ClosuresRepository::listClosures);
