#pragma once

#include "core/state/state.h"
#include "models/analytics_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/fiscal_records.h"
#include "repositories/clubs_repository.h"
#include "repositories/date_range.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// Club-wide state that the screens watch (see club_scoped.h for how they follow the selected
// club and why a new client refetches nothing).

extern const Provider<std::shared_ptr<ClubsRepository>> clubsRepositoryProvider;

// The selected club's record, read by almost every screen and by the redirect rules; screens
// that change the club invalidate it after a successful save.
extern const FutureProvider<std::optional<ClubOut>> clubDetailProvider;

// The one reading of the club record that the shell's title, the approval banner, the
// redirect rules and the problem report share: the record while it is loaded, and the record
// it had while it reloads after a save (so nothing flickers); none while it first loads (also
// for a newly selected club, whose state starts over), after a failure, or with no club.
inline std::optional<ClubOut> loadedClub(const AsyncValue<std::optional<ClubOut>> &detail) {
  if (detail.hasError()) {
    return std::nullopt;
  }
  const std::optional<ClubOut> *club = detail.valueOrNull();
  return club ? *club : std::nullopt;
}

// Whether the service has approved the club. Until a record is at hand (still loading, failed,
// no club) the club counts as approved, so that the approval banner never shows on a guess.
extern const Provider<bool> isVerifiedClubProvider;

// The booking and payment policy, and which payment means besides cash are ready; the payment
// settings save the policy and invalidate the first.
extern const FutureProvider<std::optional<ClubPolicyOut>> clubPolicyProvider;
extern const FutureProvider<std::optional<ClubCheckoutConfigOut>> clubCheckoutConfigProvider;

// How near each emitter is to its yearly cap. Only a warning rides on it, so a failure of any
// kind reads as no emitter at all rather than an error on the page.
extern const FutureProvider<QList<FiscalBillingStatus>> fiscalBillingStatusProvider;

// The statistics page's figures. The periods are keys: each one asked for stays for the
// process; a UTC and a local bound of the same instant are two periods.
extern const FutureProvider<std::optional<DashboardOut>> dashboardProvider;

extern const FutureProviderFamily<std::optional<RevenueOut>, DateRange> revenueProvider;

extern const FutureProviderFamily<std::optional<NoShowOut>, DateRange> noShowProvider;

extern const FutureProviderFamily<std::optional<OccupancyOut>, DateRange> occupancyProvider;

// One day of the last week's revenue: every total of the day, whatever its purpose or
// currency, from the day's start.
struct DailyRevenue {
  // The day's totals added up in each currency apart: dollars never count as pesos.
  QMap<QString, qint64> amounts{};
  QDateTime day{};

  friend bool operator==(const DailyRevenue &, const DailyRevenue &) = default;
};

// Seven days of 24 hours each, ending with today (from its local midnight), oldest first;
// empty without a club. The seven requests run at once; one failed day fails the whole week,
// once every day has answered. Released once no screen watches it.
QCoro::Task<QList<DailyRevenue>> lastSevenDaysRevenue(Ref &ref);
extern const FutureProvider<QList<DailyRevenue>> last7DaysRevenueProvider;
