/*
 * Shows the club's bookings for a chosen day in one of four views, with the open booking in a side
 * column or, on a compact window, in a bottom sheet. Data comes in through render(), which watches
 * the providers and passes the day's list to the summary, the current view and the detail column.
 * What the user does goes out through BookingsHubActions, the quick booking dialog or a provider
 * that is set, and invalidating the bookings providers brings the result back through render(). A
 * repeating timer does the same reload while the page can be seen.
 */
#include "screens/bookings/bookings_hub_screen.h"

#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/ui/ask_then_act.h"
#include "screens/bookings/bookings_hub_actions.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/bookings/quick_booking/quick_booking_dialog.h"
#include "screens/bookings/selected_booking_provider.h"
#include "screens/bookings/views/bookings_agenda_view.h"
#include "screens/bookings/views/bookings_faces.h"
#include "screens/bookings/views/bookings_list_view.h"
#include "screens/bookings/views/bookings_now_view.h"
#include "screens/bookings/views/bookings_occupancy_view.h"
#include "screens/bookings/widgets/bookings_header_toolbar.h"
#include "screens/bookings/widgets/bookings_kpi_summary.h"
#include "screens/bookings/widgets/waitlist_demand_banner.h"
#include "widgets/app_bar.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/page_scroll_first.h"
#include "widgets/refresh_action.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int detailInset = 12;
constexpr int sheetInset = 16;

FabMetrics extendedFab() {
  FabMetrics metrics;
  metrics.extended = true;
  return metrics;
}

// A window that only lost the focus is still in front of the desk; hidden, suspended or
// minimised, nobody sees the page.
bool applicationSeen(const QWidget *page) {
  const Qt::ApplicationState state = QGuiApplication::applicationState();
  const QWidget *window = page->window();
  return state != Qt::ApplicationHidden && state != Qt::ApplicationSuspended &&
         !(window && window->isMinimized());
}

// Feeds the summary alone; the views get the day's list with the other statuses still in it.
QList<BookingOut> bookedOnly(const QList<BookingOut> &bookings) {
  QList<BookingOut> booked;
  for (const BookingOut &booking : bookings) {
    if (booking.status == u"booked") {
      booked << booking;
    }
  }
  return booked;
}

// A booking taller than the window scrolls where it is shown instead of making the window
// taller or being squeezed.
FittingScrollArea *verticalScroll(const QString &objectName, QWidget *content) {
  // Made without a parent: the layout it is added to gives it one, and setWidget() makes the
  // scroll area the owner of `content`.
  auto *scroll = new FittingScrollArea();
  scroll->setObjectName(objectName);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  return scroll;
}

// The "now" view takes its courts as a hash by id, where the agenda and the list take the CourtMap
// itself.
QHash<QString, CourtOut> courtsById(const CourtMap &map) {
  QHash<QString, CourtOut> byId;
  for (const CourtOut &court : map.courts()) {
    byId.insert(court.id, court);
  }
  return byId;
}

} // namespace

// Finished actions get refreshBookings(), which also closes the open booking, while the refresh
// buttons get refreshShown(), which leaves it open. Members set to null here are made in the body
// because they need other widgets first; header_, for one, takes the refresh button and
// newBooking_.
BookingsHubScreen::BookingsHubScreen(QWidget *parent)
    : Screen(parent), timer_(new SingleShotTimer(this)),
      actions_(new BookingsHubActions(this, ref(), [this] { refreshBookings(); })),
      refresh_(new RefreshAction(this, [this] { refreshShown(); })),
      width_(new WindowWidthTracker(this)), topBar_(new AppBar(QStringLiteral("Reservas"))),
      page_(new QWidget()), centring_(new QHBoxLayout()), headerFrame_(new QWidget()),
      header_(nullptr), newBooking_(filledButton(QStringLiteral("Nueva reserva"),
                                                 QStringLiteral("newBookingButton"))),
      toolbar_(new BookingsHeaderToolbar()), banner_(new WaitlistDemandBanner()),
      kpi_(new BookingsKpiSummary()), faces_(nullptr), content_(new QWidget()),
      viewHolder_(nullptr), detailColumn_(new QWidget()), detailHolder_(nullptr), fab_(nullptr) {
  setObjectName(QStringLiteral("BookingsHubScreen"));
  topBar_->setObjectName(QStringLiteral("bookingsHubTopBar"));
  topBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("bookingsHubRefreshButton"), [this] { refreshShown(); });

  newBooking_->setIconName(QStringLiteral("add"));
  connect(newBooking_, &QPushButton::clicked, this, &BookingsHubScreen::onNewBooking);
  header_ = new PageHeader(
      QStringLiteral("Reservas"), QStringLiteral("Gestioná las reservas del club día a día"),
      {refresh_->makeHeaderButton(QStringLiteral("bookingsHubHeaderRefreshButton")), newBooking_});
  header_->setObjectName(QStringLiteral("bookingsHubHeader"));
  auto *headerRow = new QVBoxLayout(headerFrame_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(header_);

  // The views take the width the open booking leaves them.
  auto *viewArea = new QWidget();
  viewHolder_ = new QVBoxLayout(viewArea);
  viewHolder_->setContentsMargins(0, 0, 0, 0);
  detailColumn_->setObjectName(QStringLiteral("bookingDetailColumn"));
  detailColumn_->setFixedWidth(detailColumnWidth);
  auto *detailContent = new QWidget();
  detailHolder_ = new QVBoxLayout(detailContent);
  detailHolder_->setContentsMargins(detailInset, detailInset, detailInset, detailInset);
  // The stretch keeps a short panel at the top. renderDetail() inserts the panel at index 0, ahead
  // of it.
  detailHolder_->addStretch(1);
  FittingScrollArea *detailScroll =
      verticalScroll(QStringLiteral("bookingDetailScroll"), detailContent);
  // The column has the window's height; only the booking in it scrolls.
  detailScroll->setMinimumHintHeight(0);
  auto *detailFrame = new QVBoxLayout(detailColumn_);
  detailFrame->setContentsMargins(0, 0, 0, 0);
  detailFrame->addWidget(detailScroll);
  // Stays hidden until renderDetail() has a booking to show in it on a wide window.
  detailColumn_->hide();
  auto *split = new QHBoxLayout(content_);
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(0);
  split->addWidget(viewArea, 1);
  split->addWidget(detailColumn_);

  // content_ holds the views and the detail column side by side, so while the faces show loading
  // or an error in its place, both are covered together.
  faces_ = bookingsContent(content_, bookingsFaces());
  faces_->setOnRetry([this] {
    // Retrying reloads the selected day alone, the one whose load the faces report; the spans of
    // days are left as they are.
    ref().invalidate(bookingsForDateProvider(ref().read(bookingsSelectedDateProvider)));
  });
  faces_->setObjectName(QStringLiteral("bookingsHubBody"));

  auto *column = new QVBoxLayout(page_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  column->addWidget(headerFrame_);
  column->addWidget(toolbar_);
  column->addWidget(banner_);
  column->addWidget(kpi_);
  column->addWidget(faces_, 1);
  // There are no figures before the first list; render() shows the summary once the day has one.
  kpi_->hide();

  // On a short window the headers scroll away above the views, which keep the page's height:
  // the day grid shows hours, not a strip of them.
  auto *pageHost = new QWidget();
  centring_->setContentsMargins(0, 0, 0, 0);
  pageHost->setLayout(centring_);
  centring_->addWidget(page_);
  pageScroll_ = new QScrollArea();
  pageScroll_->setObjectName(QStringLiteral("bookingsHubPageScroll"));
  pageScroll_->setFrameShape(QFrame::NoFrame);
  pageScroll_->setWidgetResizable(true);
  pageScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pageScroll_->setWidget(pageHost);
  fillPageHeight(pageScroll_, faces_);
  auto *outer = new QVBoxLayout(body());
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(topBar_);
  outer->addWidget(pageScroll_, 1);

  // The button belongs to the body but to none of its layouts, so it floats over the page, and
  // raise() puts it above the siblings added before it.
  fab_ = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nueva reserva"), body(),
                                  extendedFab());
  fab_->setObjectName(QStringLiteral("newBookingFab"));
  fab_->raise();
  connect(fab_, &QPushButton::clicked, this, &BookingsHubScreen::onNewBooking);

  // A busy change just switches the open panel's buttons, while a new window width can change the
  // whole arrangement and so asks for a full render.
  connect(actions_, &BookingsHubActions::busyChanged, this, [this] { renderBusy(); });
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  timer_->start(refreshIntervalMs, [this] { onTick(); });
}

// The selected day is invalidated by its key, the ranges without naming one, since the page does
// not know which span of days the current view is using.
void BookingsHubScreen::refreshShown() {
  ref().invalidate(bookingsForDateProvider(ref().read(bookingsSelectedDateProvider)));
  ref().invalidate(bookingsForRangeProvider);
}

// The provider holds a copy of the booking from before the action, which a reload does not renew,
// so the selection is cleared and the detail column closes.
void BookingsHubScreen::refreshBookings() {
  refreshShown();
  ref().notifier(selectedBookingProvider).set(std::optional<BookingOut>());
}

void BookingsHubScreen::onTick() {
  // The timer fires once per start, so it is started again before anything else; the ticks then go
  // on even when this one reloads nothing.
  timer_->start(refreshIntervalMs, [this] { onTick(); });
  // The policy decides from the page's visibility and the application's state whether this tick
  // counts, and a tick without a value skips the reload. The signal below is emitted in both cases
  // and says which it was.
  const bool seen = policy_.tick({isVisible(), isVisible(), applicationSeen(this)}).has_value();
  if (seen) {
    refreshShown();
  }
  emit ticked(seen);
}

void BookingsHubScreen::onNewBooking() {
  Router::of(this).go(routes::newBooking());
}

void BookingsHubScreen::resizeEvent(QResizeEvent *event) {
  Screen::resizeEvent(event);
  placePage();
}

// Centres the page by splitting the width beyond the cap between both sides. With a cap of 1200, a
// page 1500 wide gets margins of 150; at 1000 the difference is negative and qMax keeps the
// margins at 0. The cap follows the window's width, the margins the page's own, so this runs on a
// resize as well as on a render.
void BookingsHubScreen::placePage() {
  const int cap = responsiveMaxContentWidth(screenSizeOf(width_->windowWidth()));
  const int side = qMax(0, (width() - cap) / 2);
  centring_->setContentsMargins(side, 0, side, 0);
}

// On a compact window the app bar and the floating button take the place of the page header, which
// holds the same refresh and new booking actions.
void BookingsHubScreen::renderFrame(bool compact) {
  topBar_->setVisible(compact);
  fab_->setVisible(compact);
  headerFrame_->setVisible(!compact);
  const ScreenSize size = screenSizeOf(width_->windowWidth());
  const int padding = responsivePadding(size);
  headerFrame_->layout()->setContentsMargins(padding, theme::spacing::lg, padding, 0);
  banner_->setMaxWidth(responsiveMaxContentWidth(size));
  banner_->setHorizontalPadding(padding);
  const Router *router = Router::maybeOf(this);
  const bool canGoBack = router && router->canPop();
  // The back button is made once, the first time there is a page to go back to. After that it is
  // shown or hidden, so repeated renders do not add another.
  if (canGoBack && !topBar_->leading()) {
    topBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                        QStringLiteral("backButton"), [this] { Router::of(this).pop(); });
  }
  if (topBar_->leading()) {
    topBar_->leading()->setVisible(canGoBack);
  }
  placePage();
}

// The day, its bookings and the courts are watched before the early return, so the page renders
// again when the list arrives.
void BookingsHubScreen::render() {
  const bool compact = isCompact(screenSizeOf(width_->windowWidth()));
  renderFrame(compact);
  const QDateTime day = ref().watch(bookingsSelectedDateProvider);
  const AsyncValue<QList<BookingOut>> bookings = ref().watch(bookingsForDateProvider(day));
  const CourtMap courts = ref().watch(courtMapProvider);
  const QList<BookingOut> *list = bookings.valueOrNull();
  // The faces just choose between loading, error and content; the callback is empty because the
  // views are filled further down.
  faces_->render(bookings, [](const QList<BookingOut> &) {});
  kpi_->setVisible(list != nullptr);
  if (!list) {
    // The open booking stays chosen, hidden with the content, and comes back with the day.
    return;
  }
  kpi_->update(bookedOnly(*list), ref().watch(activeCourtsSortedProvider));
  renderView(*list, day);
  renderDetail(compact, courts);
}

void BookingsHubScreen::renderView(const QList<BookingOut> &bookings, const QDateTime &day) {
  // The chosen view is weighed against the day shown and today's date, so the view on screen can
  // differ from the one stored in the provider.
  const BookingsView kind =
      effectiveBookingsView(ref().watch(bookingsSelectedViewProvider), day, Clock::today());
  if (kind != viewKind_) {
    replaceView(kind, bookings, day);
  }
  const QList<CourtOut> courts = ref().watch(activeCourtsSortedProvider);
  const CourtMap map = ref().watch(courtMapProvider);
  // The casts below are unchecked and rely on viewKind_ matching the real type of view_.
  // replaceView() sets the two together, so a new kind of view needs a case in both switches.
  switch (kind) {
  case BookingsView::now:
    static_cast<BookingsNowView *>(view_)->setInput(bookings, courts, courtsById(map));
    break;
  case BookingsView::agenda:
    // The agenda also gets the booking preview, so it is updated when the quick booking's ghost is
    // set or cleared.
    static_cast<BookingsAgendaView *>(view_)->setInput(
        BookingsAgendaInput{bookings, courts, map, day, ref().watch(bookingPreviewProvider)});
    break;
  case BookingsView::list:
    static_cast<BookingsListView *>(view_)->setInputs(bookings, map, day);
    break;
  case BookingsView::occupancy:
    static_cast<BookingsOccupancyView *>(view_)->setInputs(courts, day);
    break;
  }
}

// Only the view on screen lives: a hidden one would keep its own span of days loading.
void BookingsHubScreen::replaceView(BookingsView kind, const QList<BookingOut> &bookings,
                                    const QDateTime &day) {
  if (view_) {
    viewHolder_->removeWidget(view_);
    // deleteLater() keeps the old view alive until control is back in the event loop, in case one
    // of its own signals led to this change.
    view_->deleteLater();
  }
  const auto open = [this](const BookingOut &booking) { showDetail(booking); };
  const auto cancel = [this](const BookingOut &booking) { actions_->cancel(booking); };
  switch (kind) {
  case BookingsView::now: {
    auto *now = new BookingsNowView();
    connect(now, &BookingsNowView::openRequested, this, open);
    connect(now, &BookingsNowView::cancelRequested, this, cancel);
    connect(now, &BookingsNowView::freeCourtTapped, this, [this](const CourtOut &court) {
      // A free court is booked from the current local time, whereas the agenda passes on the time
      // of the slot that was tapped.
      showQuickBooking(court.id, Clock::now().toLocalTime().time());
    });
    view_ = now;
    break;
  }
  case BookingsView::agenda: {
    auto *agenda = new BookingsAgendaView();
    agenda->setOnOpen(open);
    agenda->setOnFreeSlotTap(
        [this](const QString &courtId, const QTime &time) { showQuickBooking(courtId, time); });
    view_ = agenda;
    break;
  }
  case BookingsView::list:
    // read() is enough here, because renderView() watches the same providers right after and hands
    // the view its input again.
    view_ = new BookingsListView(bookings, ref().read(courtMapProvider), day, open, cancel);
    break;
  case BookingsView::occupancy:
    view_ = new BookingsOccupancyView(ref().read(activeCourtsSortedProvider), day);
    break;
  }
  view_->setObjectName(QStringLiteral("bookingsHubView"));
  viewHolder_->addWidget(view_);
  scrollPageFirst(pageScroll_, view_);
  viewKind_ = kind;
}

// The panel is rebuilt only when the selected booking differs from the one it was made for, so an
// ordinary reload of the day keeps the panel and whatever state it has.
void BookingsHubScreen::renderDetail(bool compact, const CourtMap &courts) {
  const std::optional<BookingOut> selected = ref().watch(selectedBookingProvider);
  if (selected != detailBooking_) {
    if (detailPanel_) {
      detailHolder_->removeWidget(detailPanel_);
      detailPanel_->deleteLater();
      detailPanel_ = nullptr;
    }
    if (selected) {
      // A court that is not in the map gives a null pointer; the panel then gets a general name
      // and no court.
      const CourtOut *court = courts.find(selected->courtId);
      detailPanel_ = new BookingDetailPanel(
          *selected, court ? court->name : QStringLiteral("Cancha"),
          detailActions(
              *selected,
              [this] { ref().notifier(selectedBookingProvider).set(std::optional<BookingOut>()); }),
          court ? std::optional<CourtOut>(*court) : std::nullopt);
      detailHolder_->insertWidget(0, detailPanel_);
    }
    detailBooking_ = selected;
  }
  // On a compact window the column is hidden but the selection stays, so the same panel is back
  // once the window is wide again.
  detailColumn_->setVisible(!compact && detailPanel_);
  // A panel made just now knows nothing of an action already under way for its booking, so its
  // buttons are set here too.
  renderBusy();
}

void BookingsHubScreen::renderBusy() {
  if (detailPanel_) {
    detailPanel_->setActionsEnabled(!actions_->isBusy(detailPanel_->booking().id));
  }
}

// Each callback holds its own copy of the booking, so an action still has its data after the
// selection is cleared or the panel deleted. Rescheduling and invoicing are left empty when the
// booking cannot be moved or has no deposit payment.
BookingDetailActions BookingsHubScreen::detailActions(const BookingOut &booking,
                                                      std::function<void()> close) {
  BookingDetailActions actions;
  actions.onClose = std::move(close);
  actions.onCancel = [this, booking] { actions_->cancel(booking); };
  if (BookingsHubActions::canReschedule(booking)) {
    actions.onReschedule = [this, booking] { actions_->reschedule(booking); };
  }
  actions.onConfirmManualPayment = [this, booking] { actions_->confirmManualPayment(booking); };
  if (booking.depositPaymentId) {
    actions.onInvoiceDeposit = [this, booking] { actions_->invoiceDeposit(booking); };
  }
  actions.onCollectBalance = [this, booking] { actions_->collectBalance(booking); };
  return actions;
}

// The width at the moment of the tap decides. The sheet does not touch the selected booking, so a
// booking opened there does not move to the side column when the window grows.
void BookingsHubScreen::showDetail(const BookingOut &booking) {
  if (isCompact(screenSizeOf(width_->windowWidth()))) {
    showDetailSheet(booking);
    return;
  }
  ref().notifier(selectedBookingProvider).set(std::optional<BookingOut>(booking));
}

void BookingsHubScreen::showDetailSheet(const BookingOut &booking) {
  const CourtMap courts = ref().read(courtMapProvider);
  const CourtOut *found = courts.find(booking.courtId);
  const QString courtName = found ? found->name : QStringLiteral("Cancha");
  const std::optional<CourtOut> court = found ? std::optional<CourtOut>(*found) : std::nullopt;
  // No close callback is passed, because the sheet supplies its own below.
  const BookingDetailActions hubActions = detailActions(booking, {});
  // The builder copies the booking, court and callbacks, since it runs after this method's locals
  // may be gone.
  const std::function<void(BottomSheet &)> build = [booking, courtName, court,
                                                    hubActions](BottomSheet &sheet) {
    // Every action but closing first closes the sheet, then runs on the hub.
    const auto closingFirst = [&sheet](const std::function<void()> &action) {
      // An empty action stays empty. Wrapped, it would look available to the panel and do no more
      // than close the sheet.
      return action ? std::function<void()>([&sheet, action] {
        sheet.finish(QVariant());
        action();
      })
                    : std::function<void()>();
    };
    BookingDetailActions actions;
    actions.onClose = [&sheet] { sheet.finish(QVariant()); };
    actions.onCancel = closingFirst(hubActions.onCancel);
    actions.onReschedule = closingFirst(hubActions.onReschedule);
    actions.onConfirmManualPayment = closingFirst(hubActions.onConfirmManualPayment);
    actions.onInvoiceDeposit = closingFirst(hubActions.onInvoiceDeposit);
    actions.onCollectBalance = closingFirst(hubActions.onCollectBalance);
    auto *panel = new BookingDetailPanel(booking, courtName, actions, court);
    sheet.contentLayout()->setContentsMargins(sheetInset, sheetInset, sheetInset, sheetInset);
    sheet.contentLayout()->addWidget(
        verticalScroll(QStringLiteral("bookingDetailSheetScroll"), panel));
  };
  // The sheet's answer is ignored because the chosen action has already been started by its
  // button; just a failure to show the sheet is reported.
  askThen(
      this, sheetOpen_, [build](QWidget *anchor) { return showBottomSheet(anchor, build); },
      [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void BookingsHubScreen::showQuickBooking(const QString &courtId, const QTime &start) {
  const QList<CourtOut> courts = ref().read(activeCourtsSortedProvider);
  // Without an active court there is nothing to book, so no dialog opens.
  if (courts.isEmpty()) {
    return;
  }
  const QDateTime day = ref().read(bookingsSelectedDateProvider);
  const AsyncValue<QList<BookingOut>> bookings = ref().read(bookingsForDateProvider(day));
  const QList<BookingOut> *list = bookings.valueOrNull();
  // The dialog works on a snapshot taken at the tap. If the day has no list at that point, it
  // opens with no bookings.
  const QuickBookingInput input{.courts = courts,
                                .initialCourtId = courtId,
                                .initialStart = start,
                                .date = day,
                                .dayBookings = list ? *list : QList<BookingOut>()};
  // Takes the draft booking off the agenda. It runs on success, on dismissal and on failure, or
  // the ghost would stay after the dialog has gone.
  const auto clearGhost = [this] {
    ref().notifier(bookingPreviewProvider).set(std::optional<BookingPreview>());
  };
  runAction(
      this, quickBookingOpen_,
      [anchor = this, input] { return awaitOverlay(new QuickBookingDialog(anchor, input)); },
      [this, clearGhost](const QVariant &made) {
        clearGhost();
        // A dismissed dialog gives a false answer and no message, and a page that was left in the
        // meantime stays quiet as well.
        if (made.toBool() && isVisible()) {
          showSuccessSnackBar(this, QStringLiteral("Reserva creada"));
        }
      },
      [clearGhost](const ActionFailure &) { clearGhost(); });
}
