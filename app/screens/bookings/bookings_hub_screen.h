#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "core/ui/single_shot_timer.h"
#include "models/booking_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/widgets/booking_detail_panel.h"
#include "screens/common/today_refresh_policy.h"

#include <QPointer>
#include <QTime>

#include <optional>

class AppBar;
class BookingsHeaderToolbar;
class BookingsHubActions;
class BookingsKpiSummary;
class AsyncContent;
class FloatingActionButton;
class MaterialButton;
class PageHeader;
class QHBoxLayout;
class QResizeEvent;
class QScrollArea;
class QVBoxLayout;
class RefreshAction;
class WaitlistDemandBanner;
class WindowWidthTracker;

// "Reservas": the chosen day's bookings in the chosen view, with the day's figures, the
// waitlist's demand and one booking open beside them (or in a sheet on narrow windows). It
// keeps the day fresh every minute that somebody can see it, and runs the actions on a booking.
class BookingsHubScreen : public Screen {
  Q_OBJECT
public:
  static constexpr int refreshIntervalMs = 60 * 1000;
  static constexpr int detailColumnWidth = 360;

  explicit BookingsHubScreen(QWidget *parent = nullptr);

  // The day and every span of days load again: the timer's tick and a refresh by hand.
  void refreshShown();
  // After a change to a booking: the same, and its detail closes.
  void refreshBookings();
  void showDetail(const BookingOut &booking);
  void showQuickBooking(const QString &courtId, const QTime &start);
  void onNewBooking();

  BookingsHubActions *actions() const { return actions_; }
  AppBar *topBar() const { return topBar_; }
  PageHeader *pageHeader() const { return header_; }
  FloatingActionButton *newBookingFab() const { return fab_; }
  BookingsHeaderToolbar *toolbar() const { return toolbar_; }
  BookingsKpiSummary *kpiSummary() const { return kpi_; }
  AsyncContent *faces() const { return faces_; }
  // The view shown now, null before the day first loaded.
  QWidget *shownView() const { return view_; }
  std::optional<BookingsView> shownViewKind() const { return viewKind_; }
  QWidget *detailColumn() const { return detailColumn_; }
  // Null while no booking is open beside the view.
  BookingDetailPanel *detailPanel() const { return detailPanel_; }

signals:
  // Each tick of the refresh timer; `refreshed` when it reloaded (the page was seen).
  void ticked(bool refreshed);

protected:
  void render() override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void onTick();
  void renderFrame(bool compact);
  void placePage();
  void renderView(const QList<BookingOut> &bookings, const QDateTime &day);
  void replaceView(BookingsView kind, const QList<BookingOut> &bookings, const QDateTime &day);
  void renderDetail(bool compact, const CourtMap &courts);
  void renderBusy();
  BookingDetailActions detailActions(const BookingOut &booking, std::function<void()> close);
  void showDetailSheet(const BookingOut &booking);

  TodayRefreshPolicy policy_;
  SingleShotTimer *timer_;
  BookingsHubActions *actions_;
  RefreshAction *refresh_;
  WindowWidthTracker *width_;
  AppBar *topBar_;
  QScrollArea *pageScroll_ = nullptr;
  QWidget *page_;
  QHBoxLayout *centring_;
  QWidget *headerFrame_;
  PageHeader *header_;
  MaterialButton *newBooking_;
  BookingsHeaderToolbar *toolbar_;
  WaitlistDemandBanner *banner_;
  BookingsKpiSummary *kpi_;
  AsyncContent *faces_;
  QWidget *content_;
  QVBoxLayout *viewHolder_;
  QWidget *view_ = nullptr;
  std::optional<BookingsView> viewKind_;
  QWidget *detailColumn_;
  QVBoxLayout *detailHolder_;
  BookingDetailPanel *detailPanel_ = nullptr;
  std::optional<BookingOut> detailBooking_;
  FloatingActionButton *fab_;
  ActionBusy sheetOpen_;
  ActionBusy quickBookingOpen_;
};
