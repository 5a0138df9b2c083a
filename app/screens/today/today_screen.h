#pragma once

#include "core/ui/screen.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "screens/common/today_refresh_policy.h"
#include "screens/today/cancellation_announcer.h"

#include <QDateTime>

class AppBar;
class FloatingActionButton;
class MaterialButton;
class QScrollArea;
class QTimer;
class RefreshAction;
class TodayAlertsSection;
class TodayCashSection;
class TodayHeader;
class TodayLiveCourtsSection;
class TodayLiveTournamentsSection;
class TodayOpenTabsSection;
class TodayStatsLinkCard;
class TodayTransfersSection;
class TodayUpcomingSection;
class TodayWhatsappButton;

// The front desk's day "Hoy": one scrolling page with the day's sections, kept current by a
// pass every minute it is seen, a heavier one every fifth of those and on coming back to the
// foreground, and telling the desk of the day's bookings cancelled elsewhere.
class TodayScreen : public Screen {
  Q_OBJECT
public:
  static constexpr int tickIntervalMs = 60 * 1000;

  explicit TodayScreen(QWidget *parent = nullptr);

  // One refresh pass: it only invalidates, and never waits or fails.
  void refresh(bool heavy = true);
  // The timer's interval (tests shorten it).
  void setTickInterval(int milliseconds);
  int countedTicks() const { return policy_.countedTicks(); }
  QDateTime referenceTime() const { return referenceTime_; }
  // The day whose bookings the page has seen, none before its first list.
  std::optional<QDate> bookingsSeenFor() const { return announcer_.day(); }
  // Whether a refresh asked for by hand is still waiting for the day's main figures.
  bool isRefreshing() const { return waiting_; }
  // How many times the page was brought up to date: a pass that changes many providers at
  // once brings it up to date once.
  int renderCount() const { return renders_; }

signals:
  void ticked(bool counted);
  void refreshFinished();
  // The tab to show in its detail sheet, asked for by the add-consumption sheet.
  void tabDetailRequested(const QString &tabId);

protected:
  void render() override;

private:
  void onTick();
  void onApplicationStateChanged(Qt::ApplicationState state);
  void refreshByHand();
  void setWaiting(bool waiting);
  void announce(const QDate &day);
  void renderLive(const QDate &day);
  void openWhatsappConversations();
  void renderMoney(const QDate &day);
  void renderAlerts();
  void renderTabs();
  void renderUpcoming(const QDate &day);
  void startCharge();
  void openCourtSession(const BookingOut &booking, const CourtOut &court);
  void openInbox();
  void silenceMonotributo(const QString &emitterKey, bool over);

  TodayRefreshPolicy policy_;
  CancellationAnnouncer announcer_;
  QDateTime referenceTime_;
  QTimer *timer_;
  AppBar *topBar_;
  RefreshAction *refreshAction_;
  MaterialButton *headerRefresh_ = nullptr;
  QScrollArea *scroll_;
  TodayHeader *header_;
  TodayCashSection *cash_;
  TodayAlertsSection *alerts_;
  TodayTransfersSection *transfers_;
  TodayStatsLinkCard *statsLink_;
  TodayLiveCourtsSection *liveCourts_;
  TodayLiveTournamentsSection *liveTournaments_;
  TodayOpenTabsSection *openTabs_;
  TodayUpcomingSection *upcoming_;
  FloatingActionButton *chargeButton_;
  TodayWhatsappButton *whatsappButton_;
  // The latest tournament list seen, for the matches of those being played.
  QList<QString> liveTournamentIds_;
  bool waiting_ = false;
  int renders_ = 0;
};
