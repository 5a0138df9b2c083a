/*
 * Lists the hall bookings of the chosen tab and lets the person collect a balance or cancel a
 * booking. render() filters the watched bookings by filter_ and the current time and hands them to
 * the list as cards, whose actions come back through act(). Cancelling asks for confirmation and
 * then sends the request; collecting first reads the balance, then asks for the method, then
 * sends. Both use the booking's entry in busy_, which the list reads to tell whether an action is
 * running, and both report their outcome through tell().
 */
#include "screens/event_halls/event_hall_bookings_screen.h"

#include "core/format/money_format.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/event_hall_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/event_halls/collect_balance_dialog.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/event_halls/hall_bookings_list.h"
#include "screens/event_halls/hall_bookings_style.h"
#include "screens/event_halls/hall_write_effects.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace {

const QString title = QStringLiteral("Reservas de salones");
const QString emptyMessage =
    QStringLiteral("Cuando un jugador reserve un salón por la app, lo vas a ver acá.");

// The collection's request as a task with a value, so that its lasting effects can take it.
QCoro::Task<bool> collectBalance(std::shared_ptr<EventHallsRepository> repository, QString clubId,
                                 QString bookingId, QString method) {
  // The parameters are taken by value because the coroutine can outlive the call that started it.
  // If the awaited request throws, the exception leaves here and true is not returned.
  co_await repository->collectHallBookingBalance(clubId, bookingId, method);
  co_return true;
}

QList<HallBookingCard> cardsOf(const QList<EventHallBookingOut> &shown, const QDateTime &now) {
  QList<HallBookingCard> cards;
  cards.reserve(shown.size());
  for (const EventHallBookingOut &booking : shown) {
    // Decided for the same now that filtered the list, so a booking cannot pass the filter at one
    // moment and get its buttons for another.
    const HallBookingActions actions = actionsFor(booking, now);
    cards.append({booking, actions.cancel, actions.collect});
  }
  return cards;
}

} // namespace

EventHallBookingsScreen::EventHallBookingsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("eventHallBookingsScreen"));

  chips_ = new QWidget();
  chips_->setObjectName(QStringLiteral("hallBookingFilterChips"));
  auto *chipRow = new QHBoxLayout(chips_);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(theme::spacing::sm);
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  const QList<std::tuple<QString, QString, HallBookingFilter>> filters{
      {QStringLiteral("Próximas"), QStringLiteral("upcomingChip"), HallBookingFilter::upcoming},
      {QStringLiteral("Pasadas"), QStringLiteral("pastChip"), HallBookingFilter::past},
      {QStringLiteral("Canceladas"), QStringLiteral("cancelledChip"),
       HallBookingFilter::cancelled}};
  for (const auto &[label, name, filter] : filters) {
    auto *chip = new Chip(label, Chip::Kind::choice, chips_);
    chip->setObjectName(name);
    chip->setAccessibleName(label);
    // Checking from code does not emit clicked, so marking the starting tab does not run
    // setFilter().
    chip->setChecked(filter == filter_);
    group->addButton(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);

  list_ = new HallBookingsList([this](const EventHallBookingOut &booking,
                                      HallBookingAction action) { act(booking, action); },
                               [this](const QString &bookingId) {
                                 // Looked up with find, since busy_[bookingId] would add an entry
                                 // for each booking the list asks about. A booking without an
                                 // entry counts as idle.
                                 const auto running = busy_.find(bookingId);
                                 return running != busy_.end() && running->second.isBusy();
                               });
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("event_note"), hallBookingsEmptyTitle(filter_), emptyMessage,
                 QStringLiteral("noHallBookingsCard")};
  faces.failure.title = QStringLiteral("No se pudieron cargar las reservas");
  faces.failure.objectName = QStringLiteral("hallBookingsErrorCard");
  // The header, the tabs and the list keep one width, centred; the tabs stay above a tab
  // without bookings, so the person can choose another.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("hallBookings"),
                            .title = title,
                            .maxWidth = hall_bookings_style::maxWidth,
                            .watches = watching(hallBookingsProvider),
                            .faces = faces,
                            .facesOnList = true});
  page_->header()->setSubtitle(QStringLiteral("Agenda de eventos reservados por los jugadores"));
  page_->column()->addWidget(chips_);
  content_ = page_->addList(list_);
  page_->fillWindowHeight();
}

EventHallBookingsScreen::~EventHallBookingsScreen() = default;

void EventHallBookingsScreen::render() {
  const auto bookings = ref().watch(hallBookingsProvider);

  // The tabs choose among bookings there are: none while the first load runs or failed.
  chips_->setVisible(bookings.hasValue());
  const QDateTime now = Clock::now();
  // The empty title follows the tab, so it is set again here: the words given in the constructor
  // fit the tab chosen at that time.
  content_->setEmptyWords(hallBookingsEmptyTitle(filter_), emptyMessage);
  QList<EventHallBookingOut> shown;
  if (const QList<EventHallBookingOut> *list = bookings.valueOrNull()) {
    shown = filteredHallBookings(*list, filter_, now);
  }
  // The buttons of a booking whose action started or ended are painted again.
  list_->viewport()->update();
  // Both callbacks use the shown list computed above. Emptiness is that of the tab, not of the
  // whole answer: with five bookings loaded and none passing the filter, the page is told the
  // content is empty.
  page_->render(
      bookings, [&](const QList<EventHallBookingOut> &) { list_->setCards(cardsOf(shown, now)); },
      [&](const QList<EventHallBookingOut> &) { return shown.isEmpty(); });
}

void EventHallBookingsScreen::setFilter(HallBookingFilter filter) {
  // No request is made for another tab; the next render filters the bookings already held.
  filter_ = filter;
  scheduleRender();
}

void EventHallBookingsScreen::tell(const QString &text) {
  showSnackBar(this, text);
  // busy_ is not something render() watches, so a render is asked for here to repaint the buttons
  // once an action has an outcome.
  scheduleRender();
}

void EventHallBookingsScreen::tellWriteFailure(const ActionFailure &failure) {
  // One that may have been taken is told once the bookings were read again.
  tell(writeFailureText(failure,
                        QStringLiteral("Puede que se haya registrado: revisá la reserva antes de "
                                       "volver a intentarlo.")));
}

void EventHallBookingsScreen::act(const EventHallBookingOut &booking, HallBookingAction action) {
  if (action == HallBookingAction::collect) {
    collect(booking);
  } else if (action == HallBookingAction::cancel) {
    cancel(booking);
  }
}

void EventHallBookingsScreen::collect(const EventHallBookingOut &booking) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(eventHallsRepositoryProvider);
  // Reads the balance before asking, so the dialog shows a fresh amount. busy_[booking.id] makes
  // the entry on first use. The callbacks hold copies of the booking and the club id: the list may
  // be replaced while the request runs, and the collection must go to the club whose balance was
  // read, even if another is selected meanwhile.
  runAction(
      this, busy_[booking.id],
      [repository, clubId = *clubId, bookingId = booking.id] {
        return repository->getHallBookingBalance(clubId, bookingId);
      },
      [this, booking, clubId = *clubId](const EventHallBalance &balance) {
        askToCollect(booking, clubId, balance);
      },
      [this](const ActionFailure &failure) { tell(failure.message); });
  // The call above returns before the answer comes, so this render paints the buttons while the
  // action runs.
  scheduleRender();
}

void EventHallBookingsScreen::askToCollect(const EventHallBookingOut &booking,
                                           const QString &clubId, const EventHallBalance &balance) {
  // A balance of 0 or below leaves nothing to collect, so no method is asked and no request is
  // sent; 1 cent is enough to go on.
  if (balance.balanceCents <= 0) {
    tell(QStringLiteral("El evento ya está cobrado por completo."));
    return;
  }
  const auto repository = ref().read(eventHallsRepositoryProvider);
  const WeakContainer container(ref().container());
  // The same flag as the balance's: the booking's buttons stay off from the first click to the
  // answer of the collection.
  askThenAct(
      this, busy_[booking.id],
      [booking, balance](QWidget *anchor) { return askCollectMethod(anchor, booking, balance); },
      [repository, clubId, bookingId = booking.id](QString method) {
        // Works from the captured repository and ids rather than this, so the request itself does
        // not need the screen.
        return collectBalance(repository, clubId, bookingId, std::move(method));
      },
      hallBookingsEffects<bool>(container),
      [this, owed = balance.balanceCents](bool) {
        // The amount told is the one read before the dialog opened; the collection's own answer is
        // just a bool.
        tell(QStringLiteral("Cobro de ") + formatArs(owed) + QStringLiteral(" registrado"));
      },
      [this](const ActionFailure &failure) { tellWriteFailure(failure); });
  scheduleRender();
}

void EventHallBookingsScreen::cancel(const EventHallBookingOut &booking) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(eventHallsRepositoryProvider);
  const WeakContainer container(ref().container());
  // No balance is read first: the confirmation comes straight away. Its text is built here from
  // the booking, so the dialog holds no reference to it. Sharing the busy_ entry with collect()
  // puts both actions of a booking under one flag.
  askThenAct(
      this, busy_[booking.id],
      [message = cancelHallBookingQuestion(booking)](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Cancelar reserva"), message,
                                  QStringLiteral("Cancelar reserva"));
      },
      [repository, clubId = *clubId, bookingId = booking.id] {
        return repository->cancelHallBooking(clubId, bookingId);
      },
      hallBookingsEffects<EventHallBookingOut>(container),
      [this](const EventHallBookingOut &) { tell(QStringLiteral("Reserva cancelada")); },
      [this](const ActionFailure &failure) { tellWriteFailure(failure); });
  scheduleRender();
}
