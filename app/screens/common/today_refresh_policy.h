#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

// What one refresh pass of the day view reloads. A light pass keeps the desk's lists current;
// a heavy one also brings the slower figures.
enum class TodayRefreshTarget {
  bookingsToday,
  bookingsTomorrow,
  revenueToday,
  tournaments,
  liveTournamentMatches,
  storeProducts,
  openTabs,
  settledTodayTabs,
  transferActivity,
  whatsappConversations,
  dashboard,
  fiscalBillingStatus,
  // Printing may have been turned on or changed from another computer of the club.
  printerSettings,
};

// Where the page stands when its timer fires.
struct TodayTickContext {
  bool pageShown = true;
  // False while another section of the shell is on screen.
  bool branchVisible = true;
  // False while the application is in the background.
  bool appActive = true;
};

class TodayRefreshPolicy {
public:
  // Every minute of time actually seen counts: a tick that nobody would see reloads nothing
  // and is not counted, so the heavy pass comes every fifth counted minute.
  static constexpr int heavyEvery = 5;
  // From this hour on the upcoming bookings reach past midnight.
  static constexpr int tomorrowFromHour = 21;

  // None when the tick does not count; otherwise whether its pass is heavy.
  std::optional<bool> tick(const TodayTickContext &context);
  int countedTicks() const { return counted_; }

  static QList<TodayRefreshTarget> targets(const QDateTime &now, bool heavy);

private:
  int counted_ = 0;
};
