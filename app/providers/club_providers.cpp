/*
 * Fetches the selected club's record, settings and statistics through one repository. Most
 * providers hand a repository call to the club-scoped helpers; lastSevenDaysRevenue instead
 * watches the club id itself, starts its requests together and gathers the answers in order.
 * Failures are treated differently: the fiscal status turns them into an empty list, the approval
 * flag reads them as approved, and the week's revenue throws the first one.
 */
#include "providers/club_providers.h"

#include "core/format/money_sum.h"
#include "core/platform/clock.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "providers/selected_club_provider.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr int daysInWeek = 7;
constexpr qint64 secondsPerDay = 24 * 60 * 60;

// Purposes are folded together and currencies kept apart: 500 and 300 in one currency with 200 in
// another give 800 and 200.
QMap<QString, qint64> totalsByCurrency(const RevenueOut &revenue) {
  MoneySums sums;
  for (const RevenueByPurposeOut &total : revenue.totals) {
    sums.add(total.currency, total.amountCents);
  }
  return sums.totals();
}

} // namespace

QCoro::Task<QList<DailyRevenue>> lastSevenDaysRevenue(Ref &ref) {
  const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
  if (!clubId) {
    co_return QList<DailyRevenue>{};
  }
  // Read rather than watched, so a new HTTP client does not fetch the week again, while another
  // club does. The local shared_ptr keeps the repository alive across the awaits below.
  const std::shared_ptr<ClubsRepository> clubs = ref.read(clubsRepositoryProvider);
  const QDateTime midnight = Clock::startOfToday();

  // Fixed spans of hours back from midnight, not calendar days: a change of the clocks moves
  // the bounds, never the span.
  QList<QDateTime> starts;
  // A QCoro task starts running when it is called, so filling this vector launches the requests
  // before the first is awaited. The tasks can only be moved, which QList does not allow for.
  std::vector<QCoro::Task<RevenueOut>> answers;
  answers.reserve(daysInWeek);
  for (int i = 0; i < daysInWeek; ++i) {
    // i = 0 goes back six spans and i = 6 gives midnight itself, so the list runs oldest first and
    // each end is the next start.
    const QDateTime start = midnight.addSecs(-qint64(daysInWeek - 1 - i) * secondsPerDay);
    starts.append(start);
    answers.push_back(clubs->getRevenue(*clubId, start, start.addSecs(secondsPerDay)));
  }

  QList<DailyRevenue> days;
  std::exception_ptr firstFailure;
  // Awaiting in the order of the starts keeps `days` oldest first, however the answers arrive.
  for (int i = 0; i < daysInWeek; ++i) {
    try {
      const RevenueOut revenue = co_await std::move(answers[std::size_t(i)]);
      days.append(DailyRevenue{.amounts = totalsByCurrency(revenue), .day = starts.at(i)});
    } catch (...) {
      // Keeps the failure of the earliest failed day, not the first to happen, and goes on so that
      // the remaining tasks are awaited too.
      if (!firstFailure) {
        firstFailure = std::current_exception();
      }
    }
  }
  // After a failure `days` has a gap, six entries if one day failed, so it is dropped rather than
  // returned.
  if (firstFailure) {
    std::rethrow_exception(firstFailure);
  }
  co_return days;
}

const Provider<std::shared_ptr<ClubsRepository>> clubsRepositoryProvider([](Ref &ref) {
  return std::make_shared<ClubsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<std::optional<ClubOut>> clubDetailProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getClub);

const Provider<bool> isVerifiedClubProvider([](Ref &ref) {
  const std::optional<ClubOut> club = loadedClub(ref.watch(clubDetailProvider));
  return club ? club->isVerified() : true;
});

const FutureProvider<std::optional<ClubPolicyOut>> clubPolicyProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getPolicy);

const FutureProvider<std::optional<ClubCheckoutConfigOut>> clubCheckoutConfigProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getCheckoutConfig);

const FutureProvider<QList<FiscalBillingStatus>> fiscalBillingStatusProvider =
    clubScopedProvider(clubsRepositoryProvider,
                       [](const ClubsRepository &clubs,
                          const QString &clubId) -> QCoro::Task<QList<FiscalBillingStatus>> {
                         try {
                           // The co_await has to stand inside the try: handing back the task
                           // itself would let its failure pass the catch.
                           co_return co_await clubs.getFiscalBillingStatus(clubId);
                         } catch (...) {
                           co_return QList<FiscalBillingStatus>{};
                         }
                       });

const FutureProvider<std::optional<DashboardOut>> dashboardProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getDashboard);

// The family has one key and the repository takes two bounds, so the lambda splits the range; the
// next two families do the same.
const FutureProviderFamily<std::optional<RevenueOut>, DateRange> revenueProvider =
    clubScopedFamily<DateRange>(
        clubsRepositoryProvider,
        [](const ClubsRepository &clubs, const QString &clubId, const DateRange &range) {
          return clubs.getRevenue(clubId, range.from, range.to);
        });

const FutureProviderFamily<std::optional<NoShowOut>, DateRange> noShowProvider =
    clubScopedFamily<DateRange>(
        clubsRepositoryProvider,
        [](const ClubsRepository &clubs, const QString &clubId, const DateRange &range) {
          return clubs.getNoShow(clubId, range.from, range.to);
        });

const FutureProviderFamily<std::optional<OccupancyOut>, DateRange> occupancyProvider =
    clubScopedFamily<DateRange>(
        clubsRepositoryProvider,
        [](const ClubsRepository &clubs, const QString &clubId, const DateRange &range) {
          return clubs.getOccupancy(clubId, range.from, range.to);
        });

// Given the function directly, since it follows the club by itself.
const FutureProvider<QList<DailyRevenue>> last7DaysRevenueProvider(lastSevenDaysRevenue,
                                                                   Retention::autoDispose);
