/*
 * Counts the ticks that somebody could see and lists what each pass reloads.
 */
#include "screens/common/today_refresh_policy.h"

std::optional<bool> TodayRefreshPolicy::tick(const TodayTickContext &context) {
  if (!context.pageShown || !context.branchVisible || !context.appActive)
    return std::nullopt;
  ++counted_;
  // The count is raised first, so passes 5, 10 and 15 are heavy and the first four light.
  return counted_ % heavyEvery == 0;
}

QList<TodayRefreshTarget> TodayRefreshPolicy::targets(const QDateTime &now, bool heavy) {
  using T = TodayRefreshTarget;
  QList<T> list{T::bookingsToday};
  // Local time decides: 20:59 leaves tomorrow out, 21:00 adds it.
  if (now.toLocalTime().time().hour() >= tomorrowFromHour)
    list << T::bookingsTomorrow;
  list << T::revenueToday << T::tournaments << T::liveTournamentMatches << T::storeProducts
       << T::openTabs << T::settledTodayTabs << T::transferActivity << T::whatsappConversations;
  if (heavy)
    list << T::dashboard << T::fiscalBillingStatus << T::printerSettings;
  return list;
}
