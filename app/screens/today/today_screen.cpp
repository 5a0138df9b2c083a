/*
 * Shows the day by watching providers in render() and handing their values to the sections. Data
 * moves one way: a timer tick, a return to the foreground or a refresh by hand invalidates
 * providers in refresh(), and render() then passes on what they hold. Sections never change data
 * themselves; they emit signals, which the constructor connects to navigation, sheets or another
 * invalidation. referenceTime_ ties it together, since the day derived from it picks the bookings
 * and the revenue that render() watches, so refresh() must invalidate the same day's entries
 * before moving it on.
 */
#include "screens/today/today_screen.h"

#include "core/errors/error_message.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/storage/monotributo_snooze_store.h"
#include "core/ui/action.h"
#include "core/ui/ask_then_act.h"
#include "providers/bookings_state_providers.h"
#include "providers/club_providers.h"
#include "providers/preferences_providers.h"
#include "providers/printer_providers.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "providers/today_providers.h"
#include "providers/tournament_providers.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/common/main_menu_button.h"
#include "screens/common/open_on_top.h"
#include "screens/settings/settings_routes.h"
#include "screens/stats/stats_routes.h"
#include "screens/today/alert_cards.h"
#include "screens/today/cash_summary.h"
#include "screens/today/today_alerts_section.h"
#include "screens/today/today_cash_section.h"
#include "screens/today/today_header.h"
#include "screens/today/today_live_courts_rules.h"
#include "screens/today/today_live_courts_section.h"
#include "screens/today/today_live_tournaments_rules.h"
#include "screens/today/today_live_tournaments_section.h"
#include "screens/today/today_open_tabs_section.h"
#include "screens/today/today_session_sheet.h"
#include "screens/today/today_stats_link_card.h"
#include "screens/today/today_tab_detail.h"
#include "screens/today/today_transfers_section.h"
#include "screens/today/today_upcoming_rules.h"
#include "screens/today/today_upcoming_section.h"
#include "screens/today/today_whatsapp_button.h"
#include "screens/today/walk_in_charge.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/app_bar.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int maxContentWidth = 1100;
constexpr std::chrono::milliseconds announcementDuration{8000};

// Local midnight of the day. Watching and invalidating must both build the key here: one holding
// the time of day would name a different entry at each pass.
QDateTime dayKey(const QDate &day) {
  return QDateTime(day, QTime(0, 0));
}

// Runs from local midnight to 24 hours later. It is the key for the day's revenue, shared by
// renderMoney(), the retry of the cash section and refresh().
DateRange dayRange(const QDate &day) {
  const QDateTime from = dayKey(day);
  return DateRange{from, from.addSecs(24 * 3600)};
}

FabMetrics chargeButtonMetrics() {
  FabMetrics metrics;
  metrics.extended = true;
  return metrics;
}

// A list that failed counts as empty, as one still on its way with nothing earlier does.
template <class T> QList<T> listOrEmpty(const AsyncValue<QList<T>> &value) {
  // A value can hold an earlier list together with an error, so having a list is not enough.
  // During a reload without an error the earlier list still passes.
  const QList<T> *list = value.valueOrNull();
  return list && !value.hasError() ? *list : QList<T>();
}

// Background and suspended are the only states in which nobody sees the page: a desktop window
// that merely lost the focus is still in front of the desk.
bool applicationActive() {
  const Qt::ApplicationState state = QGuiApplication::applicationState();
  return state != Qt::ApplicationHidden && state != Qt::ApplicationSuspended;
}

} // namespace

// The sections start without a parent and get one when their layout takes them in. The top bar,
// the scroll area and the two floating buttons are children of body() from the start. Nothing is
// loaded here: the data comes with render().
TodayScreen::TodayScreen(QWidget *parent)
    : Screen(parent), referenceTime_(Clock::now()), timer_(new QTimer(this)),
      topBar_(new AppBar(QStringLiteral("Hoy"), body())),
      refreshAction_(new RefreshAction(this, [this] { refreshByHand(); })),
      scroll_(new QScrollArea(body())), header_(new TodayHeader()), cash_(new TodayCashSection()),
      alerts_(new TodayAlertsSection()), transfers_(new TodayTransfersSection()),
      statsLink_(new TodayStatsLinkCard()), liveCourts_(new TodayLiveCourtsSection()),
      liveTournaments_(new TodayLiveTournamentsSection()), openTabs_(new TodayOpenTabsSection()),
      upcoming_(new TodayUpcomingSection()),
      chargeButton_(new FloatingActionButton(QStringLiteral("shopping_cart"),
                                             QStringLiteral("Cargar consumo"), body(),
                                             chargeButtonMetrics())),
      whatsappButton_(new TodayWhatsappButton(body())) {
  setObjectName(QStringLiteral("TodayScreen"));
  auto *outer = new QVBoxLayout(body());
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  topBar_->setObjectName(QStringLiteral("todayTopBar"));
  topBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Refrescar"),
                     QStringLiteral("todayRefreshButton"), [this] { refreshByHand(); });
  outer->addWidget(topBar_);
  outer->addWidget(scroll_, 1);

  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // The shell's drawer opens from here on windows too narrow for the side navigation.
  auto *top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(new MainMenuButton(content), 0, Qt::AlignTop);
  top->addWidget(header_, 1);
  headerRefresh_ = refreshAction_->makeHeaderButton(QStringLiteral("todayHeaderRefreshButton"));
  top->addWidget(headerRefresh_, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addWidget(cash_);
  column->addWidget(alerts_);
  column->addWidget(transfers_);
  column->addWidget(liveCourts_);
  column->addWidget(liveTournaments_);
  column->addWidget(openTabs_);
  column->addWidget(upcoming_);
  column->addWidget(statsLink_);
  // Room under the last card so that the two floating buttons never hide it.
  column->addSpacing(2 * theme::sizes::fab + theme::spacing::md + theme::spacing::lg);
  column->addStretch(1);
  scroll_->setObjectName(QStringLiteral("todayScroll"));
  // Lets the page follow the width of the viewport; otherwise it would keep its own size when the
  // window changes.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(new ResponsivePage(content, maxContentWidth));
  topBar_->followScroll(scroll_);
  chargeButton_->setObjectName(QStringLiteral("todayChargeButton"));
  // The floating buttons are in no layout, so their place in the stacking order is what keeps them
  // above the scroll area.
  chargeButton_->raise();
  // Hidden until render() finds at least one conversation.
  whatsappButton_->hide();
  connect(whatsappButton_, &QPushButton::clicked, this, &TodayScreen::openWhatsappConversations);
  connect(chargeButton_, &QAbstractButton::clicked, this, &TodayScreen::startCharge);
  connect(openTabs_, &TodayOpenTabsSection::chargeRequested, this, &TodayScreen::startCharge);
  connect(openTabs_, &TodayOpenTabsSection::retryRequested, this,
          [this] { ref().invalidate(openTabsProvider); });
  // Goes through the screen's own signal, which startCharge() emits too, so a tapped tab and a
  // fresh charge open the detail through the one connection below.
  connect(openTabs_, &TodayOpenTabsSection::tabOpened, this, &TodayScreen::tabDetailRequested);
  connect(this, &TodayScreen::tabDetailRequested, this,
          [this](const QString &tabId) { today::openTabDetail(this, tabId); });

  connect(upcoming_, &TodayUpcomingSection::bookingsRequested, this,
          [this] { Router::of(this).go(routes::bookingsHub()); });
  // The range is worked out when retry is pressed, not when the page is built, so after midnight
  // it still names the day that renderMoney() is watching.
  cash_->setOnRetry(
      [this] { ref().invalidate(revenueProvider(dayRange(referenceTime_.toLocalTime().date()))); });
  connect(statsLink_, &TodayStatsLinkCard::activated, this,
          [this] { Router::of(this).go(routes::stats()); });
  connect(liveCourts_, &TodayLiveCourtsSection::courtOpened, this, &TodayScreen::openCourtSession);
  // A tournament being played opens over the day view, which back then finds as it was.
  connect(liveTournaments_, &TodayLiveTournamentsSection::tournamentOpened, this,
          [this](const QString &id) { openOnTop(this, routes::tournamentDetail(id)); });
  connect(transfers_, &TodayTransfersSection::inboxRequested, this, &TodayScreen::openInbox);
  connect(alerts_, &TodayAlertsSection::actionRequested, this,
          [this](const QString &route) { Router::of(this).go(route); });
  connect(alerts_, &TodayAlertsSection::silenceRequested, this, &TodayScreen::silenceMonotributo);
  // The compact layout and the number of court columns depend on the window's width, which is no
  // provider, so a resize has to ask for a render itself.
  connect(new WindowWidthTracker(this), &WindowWidthTracker::windowWidthChanged, this,
          [this] { scheduleRender(); });
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          &TodayScreen::onApplicationStateChanged);
  timer_->setInterval(tickIntervalMs);
  connect(timer_, &QTimer::timeout, this, &TodayScreen::onTick);
  timer_->start();
}

// Starting a running timer again also restarts its wait: the next tick comes one full new interval
// from now.
void TodayScreen::setTickInterval(int milliseconds) {
  timer_->start(milliseconds);
}

void TodayScreen::onTick() {
  // The policy answers with nothing when the tick does not count, false for a light pass and true
  // for a heavy one. Hence the test for a value first: testing the content alone would confuse a
  // light pass with none.
  const std::optional<bool> heavy = policy_.tick({true, isVisible(), applicationActive()});
  if (heavy)
    refresh(*heavy);
  // Sent for skipped ticks as well, with false, so a listener can tell that the timer fired
  // without a refresh.
  emit ticked(heavy.has_value());
}

// Catches up at once instead of waiting for the next tick. It does not go through policy_, so the
// count towards the next heavy tick stays as it was. A page that is not visible is left alone.
void TodayScreen::onApplicationStateChanged(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive && isVisible())
    refresh(true);
}

void TodayScreen::refreshByHand() {
  // Set before the refresh, so that the render it leads to finds waiting_ up and can take it down
  // once the figures are in.
  setWaiting(true);
  refresh(true);
}

// F5 and the top bar's button wait together: neither starts another pass meanwhile.
void TodayScreen::setWaiting(bool waiting) {
  waiting_ = waiting;
  refreshAction_->setBusy(waiting);
  // The button is found by the object name given to it in the constructor. If the two names
  // stopped matching, the button would silently stay enabled during a pass.
  if (auto *button = topBar_->findChild<QToolButton *>(QStringLiteral("todayRefreshButton")))
    button->setEnabled(!waiting);
}

void TodayScreen::refresh(bool heavy) {
  const QDateTime now = Clock::now();
  // The day comes from the clock and not from referenceTime_, which may still be on yesterday.
  // With the page at 23:59:30 on the 3rd, a tick at 00:00:30 invalidates the bookings and revenue
  // of the 4th, and the next render watches those same entries.
  const QDate day = now.toLocalTime().date();
  for (const TodayRefreshTarget target : TodayRefreshPolicy::targets(now, heavy)) {
    switch (target) {
    case TodayRefreshTarget::bookingsToday:
      ref().invalidate(bookingsForDateProvider(dayKey(day)));
      break;
    case TodayRefreshTarget::bookingsTomorrow:
      ref().invalidate(bookingsForDateProvider(dayKey(day.addDays(1))));
      break;
    case TodayRefreshTarget::revenueToday:
      ref().invalidate(revenueProvider(dayRange(day)));
      break;
    case TodayRefreshTarget::tournaments:
      ref().invalidate(tournamentsListProvider);
      break;
    case TodayRefreshTarget::liveTournamentMatches:
      // Matches are kept per tournament, so this covers the ids that renderLive() noted last.
      // Before the first tournament list there are none and nothing is invalidated.
      for (const QString &id : std::as_const(liveTournamentIds_))
        ref().invalidate(tournamentMatchesProvider(id));
      break;
    case TodayRefreshTarget::storeProducts:
      ref().invalidate(storeProductsProvider);
      break;
    case TodayRefreshTarget::openTabs:
      ref().invalidate(openTabsProvider);
      break;
    case TodayRefreshTarget::settledTodayTabs:
      ref().invalidate(settledTodayTabsProvider);
      break;
    case TodayRefreshTarget::transferActivity:
      ref().invalidate(transferActivityProvider);
      break;
    case TodayRefreshTarget::whatsappConversations:
      ref().invalidate(whatsappTodayConversationsProvider);
      break;
    case TodayRefreshTarget::dashboard:
      ref().invalidate(dashboardProvider);
      break;
    case TodayRefreshTarget::fiscalBillingStatus:
      ref().invalidate(fiscalBillingStatusProvider);
      break;
    case TodayRefreshTarget::printerSettings:
      ref().invalidate(printerConfigProvider);
      break;
    }
  }
  referenceTime_ = now;
  // Asked for explicitly because the time has moved even if no provider changes: the header and
  // the live sections are drawn from referenceTime_.
  scheduleRender();
}

// Brings the whole page up to date from the providers' present values, without waiting for any of
// them. The day is worked out once and passed down, so the sections cannot disagree about it
// around midnight.
void TodayScreen::render() {
  ++renders_;
  const QDate day = referenceTime_.toLocalTime().date();
  // The top bar and the header each have a refresh button; these two lines are opposites, so just
  // one of them shows at any width.
  topBar_->setVisible(isCompact(screenSizeOf(this)));
  headerRefresh_->setVisible(!isCompact(screenSizeOf(this)));

  const auto club = ref().watch(clubDetailProvider);
  // Two levels can be empty: the pointer when there is no value yet, and the record it points to.
  // Both are checked before the name is read.
  const auto *clubRecord = club.valueOrNull();
  header_->show(clubRecord && *clubRecord ? std::optional<QString>((*clubRecord)->name)
                                          : std::nullopt,
                referenceTime_);

  const auto dashboard = ref().watch(dashboardProvider);
  // Figures of an earlier read do not pass for today's once a read failed.
  const auto *figures = dashboard.hasError() ? nullptr : dashboard.valueOrNull();
  statsLink_->setOccupancy(figures && *figures ? std::optional<int>((*figures)->occupancyPct)
                                               : std::nullopt);

  renderMoney(day);
  renderAlerts();
  renderTabs();
  renderUpcoming(day);
  announce(day);
  renderLive(day);

  // Loading or failed, the conversations count as none: the button shows only with some.
  const QList<WhatsappConversationOut> conversations =
      listOrEmpty(ref().watch(whatsappTodayConversationsProvider));
  whatsappButton_->setVisible(!conversations.isEmpty());
  whatsappButton_->setLook(today::whatsappButtonLook(conversations, Clock::startOfToday()));

  // Only these three reads hold back the end of a refresh by hand. A read that failed is no longer
  // loading, so an error still frees the button. The conditions may stop at the first true one
  // without losing a watch, since the render steps above have already watched all three.
  const bool loading = ref().watch(bookingsForDateProvider(dayKey(day))).isLoading() ||
                       ref().watch(revenueProvider(dayRange(day))).isLoading() ||
                       ref().watch(openTabsProvider).isLoading();
  if (waiting_ && !loading) {
    // Lowered before the signal, so whoever hears refreshFinished() already finds isRefreshing()
    // false.
    setWaiting(false);
    emit refreshFinished();
  }
}

void TodayScreen::renderLive(const QDate &day) {
  const QList<BookingOut> bookings = listOrEmpty(ref().watch(bookingsForDateProvider(dayKey(day))));
  const QList<CourtOut> courts = ref().watch(activeCourtsSortedProvider);
  renderSection(liveCourts_, [&] {
    liveCourts_->update(courts, bookings, referenceTime_, today::courtColumns(window()->width()));
  });

  const auto tournaments = ref().watch(tournamentsListProvider);
  // The ids are taken from whatever list there is, even one whose reload failed, so that the next
  // pass still reaches those matches. With no list at all the earlier ids stay. The section below
  // is stricter and shows no tournaments after a failure.
  if (const auto *list = tournaments.valueOrNull()) {
    liveTournamentIds_.clear();
    for (const TournamentOut &tournament : today::liveTournaments(*list, referenceTime_))
      liveTournamentIds_ << tournament.id;
  }
  QList<TodayLiveTournament> live;
  for (const TournamentOut &tournament :
       today::liveTournaments(listOrEmpty(tournaments), referenceTime_)) {
    const auto matches = ref().watch(tournamentMatchesProvider(tournament.id));
    // The last field is true only while a first match list is on its way. A reload with earlier
    // matches gives false, so the matches already there stay in use.
    live << TodayLiveTournament{tournament, listOrEmpty(matches),
                                matches.isLoading() && !matches.hasValue()};
  }
  renderSection(liveTournaments_, [&] { liveTournaments_->update(live, referenceTime_); });
}

void TodayScreen::openWhatsappConversations() {
  // Over the day view: back returns here, and the settings branch keeps its own pages.
  openOnTop(this, routes::whatsappConversations());
}

// Hands each settled list of the day to the announcer, which answers with the messages to show.
void TodayScreen::announce(const QDate &day) {
  const auto bookings = ref().watch(bookingsForDateProvider(dayKey(day)));
  // A list still on its way or that failed says nothing about cancellations.
  if (bookings.isLoading() || bookings.hasError())
    return;
  const auto *list = bookings.valueOrNull();
  if (!list)
    return;
  // Read without watching: the names are needed only for the messages of this call.
  const CourtMap courts = ref().read(courtMapProvider);
  const QStringList messages =
      announcer_.feed(day, *list, [&courts](const QString &id) -> std::optional<QString> {
        const CourtOut *court = courts.find(id);
        return court ? std::optional<QString>(court->name) : std::nullopt;
      });
  // Checked after feeding the announcer, not before: a hidden page still takes the list in, but
  // the messages it yields are dropped rather than kept for later.
  if (!isVisible())
    return;
  for (const QString &text : messages) {
    SnackBarMessage message;
    message.text = text;
    message.duration = announcementDuration;
    message.error = true;
    SnackBarHost::of(this)->enqueue(message);
  }
}

void TodayScreen::renderMoney(const QDate &day) {
  const auto revenue = ref().watch(revenueProvider(dayRange(day)));
  renderSection(cash_, [&] {
    // The failure goes first because an errored value may still hold an earlier record, whose
    // figures would otherwise pass as current.
    if (revenue.hasError()) {
      cash_->showFailure(extractErrorMessage(revenue.error()));
      return;
    }
    const auto *record = revenue.valueOrNull();
    // Only a first load shows the section without figures. During a reload the earlier record is
    // still there and falls through to the summary.
    if (!record && revenue.isLoading()) {
      cash_->update(std::nullopt);
      return;
    }
    // Reached with a record, or with loading over and nothing found; the latter gives the summary
    // a null pointer.
    cash_->update(today::cashSummary(record && *record ? &**record : nullptr));
  });
  const auto transfers = ref().watch(transferActivityProvider);
  renderSection(transfers_, [&] {
    const auto *list = transfers.hasError() ? nullptr : transfers.valueOrNull();
    transfers_->update(list ? *list : QList<TransferActivityOut>{}, referenceTime_);
  });
}

// Collects everything the alerts depend on and lets today::alertCards() decide in one go. A source
// that failed leaves its part empty or at its default, so no alert rests on an old reading.
void TodayScreen::renderAlerts() {
  today::AlertInputs inputs;
  const auto policy = ref().watch(clubPolicyProvider);
  if (const auto *record = policy.hasError() ? nullptr : policy.valueOrNull())
    inputs.policy = *record;
  const auto billing = ref().watch(fiscalBillingStatusProvider);
  inputs.billing = billing.hasError() ? QList<FiscalBillingStatus>{} : billing.valueOr({});
  // Silences are looked up only for the emitters that nearCapEmitters() returns, each under its
  // own key. That is the key the section hands back to silenceMonotributo().
  for (const FiscalBillingStatus &status : today::nearCapEmitters(inputs.billing)) {
    const QString key = today::emitterKey(status);
    inputs.silences.insert(key, ref().watch(monotributoSnoozeProvider(key)));
  }
  const auto tabs = ref().watch(openTabsProvider);
  // Stricter than renderTabs(), which goes on showing the earlier list after a failure.
  inputs.openTabs = tabs.hasError() ? QList<TabSummaryOut>{} : tabs.valueOr({});
  const auto products = ref().watch(storeProductsProvider);
  inputs.products = products.hasError() ? QList<ProductOut>{} : products.valueOr({});
  // Overdue tabs count from today's midnight by the clock, not by the page's last refresh.
  inputs.now = Clock::now();
  renderSection(alerts_, [&] { alerts_->update(today::alertCards(inputs)); });
}

void TodayScreen::openCourtSession(const BookingOut &booking, const CourtOut &court) {
  askThen(
      this,
      [booking, court](QWidget *anchor) { return showCourtSessionSheet(anchor, booking, court); },
      [] {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// The id of the tab comes back through the callback and goes out as tabDetailRequested, whose
// connection in the constructor opens the detail.
void TodayScreen::startCharge() {
  startWalkInCharge(this, [this](const QString &tabId) { emit tabDetailRequested(tabId); });
}

void TodayScreen::renderTabs() {
  const auto open = ref().watch(openTabsProvider);
  const auto settled = ref().watch(settledTodayTabsProvider);
  renderSection(openTabs_, [&] {
    // A failed reload keeps the list shown before, with the failure in a line above it.
    const QList<TabSummaryOut> *list = open.valueOrNull();
    // With three tabs loaded and a failed reload, the section gets the three tabs, false and the
    // error text. With a failure and no list it gets no tabs, true and no text, which asks for the
    // error panel instead. A failure of the settled tabs only empties their list.
    openTabs_->update(list ? *list : QList<TabSummaryOut>{}, open.hasError() && !list,
                      listOrEmpty(settled),
                      open.hasError() && list ? extractErrorMessage(open.error()) : QString());
  });
}

void TodayScreen::renderUpcoming(const QDate &day) {
  const CourtMap courts = ref().watch(courtMapProvider);
  const QList<BookingOut> todays = listOrEmpty(ref().watch(bookingsForDateProvider(dayKey(day))));
  QList<BookingOut> tomorrows;
  // Tomorrow's bookings are watched only when the reference time is late enough for the section to
  // reach them; until then they are not asked for here.
  if (today::upcomingReachesTomorrow(referenceTime_))
    tomorrows = listOrEmpty(ref().watch(bookingsForDateProvider(dayKey(day.addDays(1)))));
  QList<TodayUpcomingSection::Line> lines;
  for (const BookingOut &booking : today::upcomingBookings(todays, tomorrows, referenceTime_)) {
    // A booking whose court is not in the map keeps its line, under a generic name.
    const CourtOut *court = courts.find(booking.courtId);
    lines << TodayUpcomingSection::Line{booking, court ? court->name : QStringLiteral("Cancha")};
  }
  renderSection(upcoming_, [&] { upcoming_->update(lines); });
}

void TodayScreen::openInbox() {
  // Over the day view, as the conversations are.
  QPointer<Router> router = &Router::of(this);
  const QString inbox = routes::whatsappInbox();
  runAction(
      this,
      [router, inbox]() -> QCoro::Task<QVariant> {
        // The guarded pointer turns null if the router is destroyed first; the task then ends with
        // an empty result instead of using a dangling pointer.
        if (!router)
          co_return QVariant();
        co_return co_await router->pushOnShown(inbox);
      },
      [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void TodayScreen::silenceMonotributo(const QString &emitterKey, bool over) {
  // Written before the invalidation, so that the new reading finds the silence. The other way
  // round, the alert could be drawn again from the old state.
  MonotributoSnoozeStore(ref().read(preferencesProvider)).write(emitterKey, Clock::now(), over);
  ref().invalidate(monotributoSnoozeProvider(emitterKey));
}
