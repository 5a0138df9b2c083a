#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/closures_repository.h"
#include "repositories/courts_repository.h"
#include "repositories/pricing_repository.h"
#include "repositories/schedule_repository.h"

#include <memory>

// The repositories of the club's facilities; a new client gives new repositories.

inline const auto courtsRepositoryProvider =
    Provider<std::shared_ptr<CourtsRepository>>([](Ref &ref) {
      return std::make_shared<CourtsRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto scheduleRepositoryProvider =
    Provider<std::shared_ptr<ScheduleRepository>>([](Ref &ref) {
      return std::make_shared<ScheduleRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto pricingRepositoryProvider =
    Provider<std::shared_ptr<PricingRepository>>([](Ref &ref) {
      return std::make_shared<PricingRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto closuresRepositoryProvider =
    Provider<std::shared_ptr<ClosuresRepository>>([](Ref &ref) {
      return std::make_shared<ClosuresRepository>(ref.watch(authedHttpClientProvider));
    });

// The selected club's courts in the service's order, active or not; the settings screens
// invalidate it after each write, and the bookings views read the same list.
inline const auto courtsListProvider =
    clubScopedProvider(courtsRepositoryProvider, &CourtsRepository::listCourts);

// The selected club's weekly opening hours as stored; the schedule page invalidates it after
// a save.
inline const auto scheduleProvider =
    clubScopedProvider(scheduleRepositoryProvider, &ScheduleRepository::getSchedule);

// The selected club's price rules, one per weekday and band, in the service's order.
inline const auto pricingRulesProvider =
    clubScopedProvider(pricingRepositoryProvider, &PricingRepository::listRules);

// The selected club's temporary closures in the service's order.
inline const auto closuresListProvider =
    clubScopedProvider(closuresRepositoryProvider, &ClosuresRepository::listClosures);
