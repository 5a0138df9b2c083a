#pragma once

#include "core/state/state.h"
#include "models/court_records.h"
#include "repositories/closures_repository.h"
#include "repositories/courts_repository.h"
#include "repositories/pricing_repository.h"
#include "repositories/schedule_repository.h"

#include <QList>

#include <memory>

// The repositories of the club's facilities; a new client gives new repositories.

extern const Provider<std::shared_ptr<CourtsRepository>> courtsRepositoryProvider;

extern const Provider<std::shared_ptr<ScheduleRepository>> scheduleRepositoryProvider;

extern const Provider<std::shared_ptr<PricingRepository>> pricingRepositoryProvider;

extern const Provider<std::shared_ptr<ClosuresRepository>> closuresRepositoryProvider;

// The selected club's courts in the service's order, active or not; the settings screens
// invalidate it after each write, and the bookings views read the same list.
extern const FutureProvider<QList<CourtOut>> courtsListProvider;

// The selected club's weekly opening hours as stored; the schedule page invalidates it after
// a save.
extern const FutureProvider<QList<ClubScheduleOut>> scheduleProvider;

// The selected club's price rules, one per weekday and band, in the service's order.
extern const FutureProvider<QList<PricingRuleOut>> pricingRulesProvider;

// The selected club's temporary closures in the service's order.
extern const FutureProvider<QList<CourtClosureOut>> closuresListProvider;
