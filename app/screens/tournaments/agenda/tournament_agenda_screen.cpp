/*
 * Shows one tournament's agenda as courts against days and runs the writes that fill it. Each
 * render watches tournaments, slots, registrations and courts, stops at the first gap with a
 * message, and otherwise caches the tournament, its pending matches and its slots for the tap and
 * button handlers to use. Those handlers check their state again, copy what they need, and go
 * through a dialog, a write or both. busy_ marks writes and manual order loads, asking_ the open
 * sheets, and checking_ the quiet order check. A finished write ends in scheduleRender, so the
 * page is redrawn from the providers and not patched by hand.
 */
#include "screens/tournaments/agenda/tournament_agenda_screen.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "models/agenda_slot_time.h"
#include "models/match_order.h"
#include "models/match_slots.h"
#include "models/round_labels.h"
#include "providers/booking_providers.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "repositories/tournaments_repository.h"
#include "screens/common/agenda_hours.h"
#include "screens/common/court_time.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/agenda_dates_prompt.h"
#include "screens/tournaments/agenda/agenda_day_navigator.h"
#include "screens/tournaments/agenda/agenda_pinned_header.h"
#include "screens/tournaments/agenda/auto_fill_run.h"
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "screens/tournaments/agenda/franja_constraints.h"
#include "screens/tournaments/agenda/order_verification_dialog.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "screens/tournaments/tournament_update_copy.h"
#include "screens/tournaments/tournament_write_effects.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/refresh_action.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Faces for the whole page. The empty face carries no words because showMessage supplies them each
// time, while the failure face has a fixed title and a retry button wired in the constructor.
AsyncContentFaces agendaFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("agendaLoading");
  faces.empty = {QStringLiteral("event_busy"), QString(), QString(),
                 QStringLiteral("agendaMessage")};
  faces.failure = {QStringLiteral("cloud_off"), QStringLiteral("No se pudo cargar la agenda"),
                   QString(), QStringLiteral("agendaLoadError")};
  faces.retryObjectName = QStringLiteral("agendaRetryButton");
  return faces;
}

// Faces for the grid area alone. There is no failure face here: renderAgenda runs only once the
// slots have loaded, so the grid is either shown, busy or empty with a reason.
AsyncContentFaces gridFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("agendaBusy");
  faces.empty = {QStringLiteral("schedule"), QString(), QString(),
                 QStringLiteral("agendaGridMessage")};
  return faces;
}

// Day columns shown at once. renderAgenda uses the same number to bound dayOffset_ and to cut the
// days given to the grid, so the navigator and the grid agree.
int visibleDaysFor(ScreenSize size) {
  switch (size) {
  case ScreenSize::phone:
    return 1;
  case ScreenSize::tablet:
    return 2;
  default:
    return 3;
  }
}

// Both the noun and the verb follow the count: 1 gives "1 turno que todavía no tiene", 3 gives "3
// turnos que todavía no tienen".
QString cleanupQuestion(qsizetype count) {
  const bool one = count == 1;
  return QStringLiteral("Vas a eliminar %1 turno%2 que todavía no tiene%3 un partido asignado. "
                        "Las canchas vuelven a quedar libres para otras reservas.")
      .arg(count)
      .arg(one ? QString() : QStringLiteral("s"))
      .arg(one ? QString() : QStringLiteral("n"));
}

} // namespace

// What an order check needs. An empty bracket means there is nothing to check, and matches stays
// empty for kinds other than groups_playoff.
struct OrderCheckData {
  std::optional<BracketOut> bracket;
  QList<TournamentMatchOut> matches;
};

namespace {

// The bracket, and for groups with playoff the matches whose ends close the group stage.
QCoro::Task<OrderCheckData>
loadOrderCheck(QCoro::Task<std::optional<BracketOut>> bracket,
               std::optional<QCoro::Task<QList<TournamentMatchOut>>> matches) {
  OrderCheckData loaded;
  loaded.bracket = co_await std::move(bracket);
  // No task was handed over for the other kinds, so their match list stays empty instead of being
  // waited for.
  if (matches) {
    loaded.matches = co_await std::move(*matches);
  }
  co_return loaded;
}

} // namespace

// Local calendar days from start to end, both included, whatever the hours: a Friday 20:00 start
// and a Sunday 10:00 end give three days. An end before the start, or an invalid start, gives an
// empty list, which renderAgenda turns into a message.
QList<QDate> tournamentDays(const QDateTime &startsAt, const QDateTime &endsAt) {
  QList<QDate> days;
  const QDate last = endsAt.toLocalTime().date();
  for (QDate day = startsAt.toLocalTime().date(); day.isValid() && day <= last;
       day = day.addDays(1)) {
    days << day;
  }
  return days;
}

// Builds the widgets once; render later only switches faces and feeds inputs. Two contents are
// nested: content_ covers everything under the app bar and the dates prompt, and gridContent_ only
// the grid, so the counter bar and navigator stay visible while the grid is busy or empty.
TournamentAgendaScreen::TournamentAgendaScreen(QString tournamentId, QWidget *parent)
    : Screen(parent), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("tournamentAgendaScreen"));
  // Refreshing drops the same four providers that render watches, so a manual refresh leaves none
  // of the page's sources stale.
  auto *refresh = new RefreshAction(this, [this] {
    ref().invalidate(tournamentsListProvider);
    ref().invalidate(tournamentSlotsProvider(tournamentId_));
    ref().invalidate(tournamentRegistrationsProvider(tournamentId_));
    ref().invalidate(courtsListProvider);
  });
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new AppBar(QStringLiteral("Programar partidos"), body());
  appBar_->setObjectName(QStringLiteral("agendaAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("agendaBackButton"), [this] { Router::of(this).back(); });
  refresh->addToBar(appBar_);
  column->addWidget(appBar_);
  // Sits outside content_ because it is shown together with the "no dates" message and not in
  // place of it.
  datesPrompt_ = new AgendaDatesPrompt([this] { defineDates(); }, body());
  datesPrompt_->hide();
  column->addWidget(datesPrompt_);

  auto *agenda = new QWidget();
  auto *stack = new QVBoxLayout(agenda);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  counterBar_ = new AgendaCounterBar(agenda);
  stack->addWidget(counterBar_);
  navigator_ = new AgendaDayNavigator(agenda);
  stack->addWidget(navigator_);
  gridScroll_ = new QScrollArea();
  gridScroll_->setObjectName(QStringLiteral("agendaGridScroll"));
  gridScroll_->setWidgetResizable(true);
  gridScroll_->setFrameShape(QFrame::NoFrame);
  gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_ = new TournamentAgendaGrid();
  // Set once, since the handler takes the tapped slot as its argument. The handler for empty cells
  // depends on whether a match is left to place, so renderAgenda sets it each time.
  grid_->setOnTapSlot([this](const TournamentSlotOut &slot) { editSlot(slot); });
  gridScroll_->setWidget(grid_);
  // Needs both the grid and its scroll area, so it is created after the two have been joined.
  pinnedHeader_ = new AgendaPinnedHeader(grid_, gridScroll_);
  appBar_->followScroll(gridScroll_);
  gridContent_ = new AsyncContent(gridScroll_, AsyncContent::Size::page, gridFaces(), agenda);
  gridContent_->setObjectName(QStringLiteral("agendaGridContent"));
  stack->addWidget(gridContent_, 1);

  content_ = new AsyncContent(agenda, AsyncContent::Size::page, agendaFaces(), body());
  content_->setObjectName(QStringLiteral("agendaContent"));
  // Retries the three sources whose failure can put the page on its error face. Registrations are
  // left out because their failure never does.
  content_->setOnRetry([this] {
    ref().invalidate(tournamentsListProvider);
    ref().invalidate(courtsListProvider);
    ref().invalidate(tournamentSlotsProvider(tournamentId_));
  });
  column->addWidget(content_, 1);
  // The number of visible days depends on the screen size, so a change of window width has to go
  // through render again.
  connect(new WindowWidthTracker(this), &WindowWidthTracker::windowWidthChanged, this,
          [this] { scheduleRender(); });
}

// For states where loading went well but there is no agenda to draw. The words are set before the
// face is switched, so the previous message does not flash up.
void TournamentAgendaScreen::showMessage(const QString &text) {
  content_->setEmptyWords(text);
  content_->showFace(AsyncContent::Phase::empty);
}

// Asks for the first and last day and saves them on the tournament. The record is looked up again
// at the tap, and nothing happens if the list no longer holds it.
void TournamentAgendaScreen::defineDates() {
  const QList<TournamentOut> list =
      ref().read(tournamentsListProvider).valueOr(QList<TournamentOut>());
  const TournamentOut *found = recordIn(list, tournamentId_);
  if (!found) {
    return;
  }
  // The repository, ids and record copy are taken now and captured by value, so the write itself
  // never touches the page, which may close while the request is under way.
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  // The update starts from a copy of the current record and changes only the two dates, so the
  // other fields go out as they were.
  const TournamentUpdateInput copy = tournamentUpdateCopy(*found);
  askThenAct(
      this, busy_, [](QWidget *anchor) { return askTournamentDays(anchor); },
      [repository, clubId, id = tournamentId_, copy](const std::pair<QDate, QDate> &days) {
        TournamentUpdateInput change = copy;
        // The whole of both days: the agenda's hours decide when play goes on.
        change.startsAt = QDateTime(days.first, QTime(0, 0));
        // Picking the 3rd and the 5th stores 00:00 on the 3rd to 23:59 on the 5th, which
        // tournamentDays reads back as three days.
        change.endsAt = QDateTime(days.second, QTime(23, 59));
        return repository->updateTournament(clubId, id, change);
      },
      tournamentChangeEffects(container),
      // The days of the grid say it went through.
      [this](const TournamentOut &) { scheduleRender(); },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  // Redraws at once, not only when the answer comes, so that the controls that depend on busy_
  // follow the action from its start.
  scheduleRender();
}

// A chain of gates, each with its own face and an early return: tournament, dates, courts, active
// courts, entrants, then slots. The order matters, as renderAgenda relies on the dates being set
// and at least one court being active by the time it is called.
void TournamentAgendaScreen::render() {
  // All four sources are watched before the first return, so the set of watched providers does not
  // depend on which gate stops the render.
  const AsyncValue<QList<TournamentOut>> tournaments = ref().watch(tournamentsListProvider);
  const AsyncValue<QList<TournamentSlotOut>> heldSlots =
      ref().watch(tournamentSlotsProvider(tournamentId_));
  const AsyncValue<QList<TournamentRegistrationOut>> registrations =
      ref().watch(tournamentRegistrationsProvider(tournamentId_));
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);

  // Two levels of absence: a null pointer means the list has no value yet, while a pointer to an
  // empty optional means the list is there but holds no tournament with this id. The first shows
  // loading or error, the second "not found".
  const AsyncValue<std::optional<TournamentOut>> record = recordOf(tournaments, tournamentId_);
  const std::optional<TournamentOut> *shown = record.valueOrNull();
  // Hidden on every pass and shown again only by the branch for missing dates, so it cannot linger
  // once the dates are saved.
  datesPrompt_->hide();
  if (!shown) {
    content_->showFace(tournaments.hasError() ? AsyncContent::Phase::error
                                              : AsyncContent::Phase::loading,
                       tournaments.hasError() ? failureWords(tournaments.error()) : QString());
    return;
  }
  appBar_->setSubtitle(*shown ? (*shown)->name : QString());
  if (!*shown) {
    showMessage(QStringLiteral("Torneo no encontrado"));
    return;
  }
  const TournamentOut *found = &**shown;
  if (!found->startsAt || !found->endsAt) {
    showMessage(QStringLiteral("El torneo no tiene fechas definidas"));
    datesPrompt_->setBusy(busy_.isBusy());
    datesPrompt_->show();
    return;
  }
  const QList<CourtOut> *clubCourts = courts.valueOrNull();
  if (!clubCourts) {
    content_->showFace(
        courts.hasError() ? AsyncContent::Phase::error : AsyncContent::Phase::loading,
        courts.hasError()
            ? QStringLiteral("Error cargando canchas: ") + extractErrorMessage(courts.error())
            : QString());
    return;
  }
  // The full list is kept beside the active one: createSlotAndAssign checks opening hours against
  // all the club's courts, while editing and auto fill work with activeCourts_.
  clubCourts_ = *clubCourts;
  QList<CourtOut> active;
  std::copy_if(clubCourts->begin(), clubCourts->end(), std::back_inserter(active),
               [](const CourtOut &court) { return court.isActive; });
  activeCourts_ = active;
  if (active.isEmpty()) {
    showMessage(QStringLiteral("No hay canchas activas"));
    return;
  }
  // The registrations never hold the page back: until they come, nobody is registered.
  const int entrants =
      expectedEntrants(*found, registrations.valueOr(QList<TournamentRegistrationOut>()));
  // Too few entrants would leave no sensible list of matches, so the page asks for the maximum to
  // be set. An americano is counted in players, the other kinds in pairs.
  if (entrants < fewestEntrants(found->kind)) {
    showMessage(found->kind == u"americano"
                    ? QStringLiteral("Configurá la cantidad máxima de jugadores en el torneo")
                    : QStringLiteral("Configurá la cantidad máxima de parejas en el torneo"));
    return;
  }
  // Slots are judged last, so a problem with the setup is reported even while they are still
  // loading.
  const QList<TournamentSlotOut> *held = heldSlots.valueOrNull();
  if (!held) {
    content_->showFace(heldSlots.hasError() ? AsyncContent::Phase::error
                                            : AsyncContent::Phase::loading,
                       heldSlots.hasError() ? failureWords(heldSlots.error()) : QString());
    return;
  }
  content_->showFace(AsyncContent::Phase::data);
  renderAgenda(*found, active, *held, entrants);
}

// Compares the matches the format calls for with the slots already held, caches the result for the
// handlers, then feeds the counter bar, the navigator and the grid. The caller guarantees both
// dates, which are dereferenced here without a check.
void TournamentAgendaScreen::renderAgenda(const TournamentOut &tournament,
                                          const QList<CourtOut> &courts,
                                          const QList<TournamentSlotOut> &heldSlots, int entrants) {
  const QList<MatchSlot> expected =
      generateMatchSlots(tournament.format, entrants, tournament.kind, tournament.settings);
  const tournament_grid::AgendaProgress progress =
      tournament_grid::agendaProgress(expected, heldSlots);
  // These members are the handlers' view of the page. tournament_ stays empty until a render gets
  // this far, which is why the handlers test it before anything else.
  tournament_ = tournament;
  nextMatch_ = progress.nextMatch;
  heldSlots_ = heldSlots;
  // A round label is the link between a match and its slot, so a match counts as placed when some
  // held slot carries its label.
  QSet<QString> labels;
  for (const TournamentSlotOut &slot : heldSlots) {
    if (slot.tournamentRoundLabel) {
      labels.insert(*slot.tournamentRoundLabel);
    }
  }
  // Rebuilt from scratch each time, in the order generateMatchSlots gave, which is also the order
  // auto fill receives them in.
  pending_.clear();
  for (const MatchSlot &match : expected) {
    if (!labels.contains(match.label)) {
      pending_ << match;
    }
  }
  QList<TournamentSlotOut> placed;
  orphans_.clear();
  for (const TournamentSlotOut &slot : heldSlots) {
    // A missing label and an empty one are treated alike: such a slot takes up a court without a
    // match, so it goes to the cleanup and not to the grid's placed list.
    if (slot.tournamentRoundLabel && !slot.tournamentRoundLabel->isEmpty()) {
      placed << slot;
    } else {
      orphans_ << slot;
    }
  }
  placed_ = placed;
  const bool busy = busy_.isBusy();
  const bool verifiable = isOrderChecked(tournament.kind);
  // While a write runs the actions are passed as empty functions, so a second one cannot be
  // started from the bar. Auto fill is also empty when nothing is pending, and the check when this
  // kind of tournament has no order to verify.
  counterBar_->setInput(AgendaCounterInput{
      .total = progress.total,
      .placed = progress.placed,
      .nextLabel = progress.nextMatch ? std::optional(friendlyRoundLabel(progress.nextMatch->label))
                                      : std::nullopt,
      .hasPending = progress.hasPending(),
      .canVerify = verifiable,
      .hasOrphans = progress.hasOrphans,
      .canUndo = !undoStack_.isEmpty(),
      .onAutoFill = busy || pending_.isEmpty() ? std::function<void()>() : [this] { autoFill(); },
      .onVerify =
          busy || !verifiable ? std::function<void()>() : [this] { openOrderVerification(); },
      .onCleanup = busy ? std::function<void()>() : [this] { cleanupOrphans(); },
      .onUndo = busy ? std::function<void()>() : [this] { undoLastPlacement(); }});

  const QList<QDate> days = tournamentDays(*tournament.startsAt, *tournament.endsAt);
  const int visible = visibleDaysFor(screenSizeOf(this));
  // The day list may have shrunk since the offset was set (the dates were changed elsewhere).
  const int lastOffset = std::clamp(int(days.size()) - visible, 0, int(days.size()));
  // The last offset still fills the view: 5 days with 3 visible allow offsets 0 to 2. With 2 days
  // and 3 visible the difference is -1, which is clamped to 0.
  dayOffset_ = std::clamp(dayOffset_, 0, lastOffset);
  // An empty function stands for "no more days that way". The steps themselves do no bounds check,
  // since they are offered only when there is room and the next render clamps the offset anyway.
  navigator_->setDays(days, dayOffset_, visible,
                      tournament_grid::canShowEarlierDays(dayOffset_)
                          ? std::function<void()>([this] {
                              --dayOffset_;
                              scheduleRender();
                            })
                          : std::function<void()>(),
                      tournament_grid::canShowLaterDays(dayOffset_, int(days.size()), visible)
                          ? std::function<void()>([this] {
                              ++dayOffset_;
                              scheduleRender();
                            })
                          : std::function<void()>());

  const AgendaHourRange range = agendaHourRange(courts);
  // The grid needs at least one day and one hour to draw. The day message comes first, because an
  // end before the start is the tournament's own setting and not the courts'.
  if (days.isEmpty() || range.hours() < 1) {
    gridContent_->setEmptyWords(days.isEmpty()
                                    ? QStringLiteral("El torneo termina antes de empezar")
                                    : QStringLiteral("Sin rango horario disponible"));
    gridContent_->showFace(AsyncContent::Phase::empty);
    return;
  }
  // A write covers the grid, so no cell can be tapped on top of it. An open sheet sets asking_
  // instead and leaves the grid in view, which lets the ghost be seen moving.
  if (busy) {
    gridContent_->showFace(AsyncContent::Phase::loading);
    return;
  }
  gridContent_->showFace(AsyncContent::Phase::data);
  // The grid widget lives across renders, so the handler has to be cleared explicitly once every
  // match is placed; otherwise the one from an earlier render would remain.
  if (progress.nextMatch) {
    grid_->setOnTapEmpty([this](const QString &courtId, const QTime &time, const QDate &day) {
      placeAt(courtId, time, day);
    });
  } else {
    grid_->setOnTapEmpty(nullptr);
  }
  grid_->setSideMargin(responsivePadding(screenSizeOf(this)));
  // Only the visible window of days is passed, while placed holds the labelled slots of all days.
  // The ghost is the block being positioned in the placement sheet, if one is open.
  grid_->setInput(TournamentAgendaGridInput{.days = days.mid(dayOffset_, visible),
                                            .courts = courts,
                                            .placed = placed,
                                            .ghost = ghost_,
                                            .nextMatch = progress.nextMatch,
                                            .startHour = range.start,
                                            .endHour = range.end});
  // Comes last because the pinned header takes its layout from the grid, which has just received
  // new input.
  pinnedHeader_->follow();
}

// What a slot write does to the providers, whatever its result type T. Pass true for writes made
// of several requests, where a failure halfway may still have changed something on the server; a
// single request that fails can leave the slots as they are.
template <class T> LastingEffects<T> TournamentAgendaScreen::slotEffects(bool evenWhenFailed) {
  // Weakly: a write outlives the page, and its reload must not keep the panel's state.
  const WeakContainer container(ref().container());
  const TournamentParts parts{.matches = true, .agenda = true, .bracket = true};
  LastingEffects<T> effects = tournamentWriteEffects<T>(container, tournamentId_, parts);
  if (evenWhenFailed) {
    // Captures the id and the weak container but not the page, because this may run after the page
    // has gone.
    effects.failed = [container, tournamentId = tournamentId_, parts](std::exception_ptr) {
      reloadTournamentParts(container, tournamentId, parts);
    };
  }
  return effects;
}

// Frees the slots that hold a court without a match, after a confirmation. The ids are collected
// before asking, so exactly the slots counted in the question are deleted, even if the page
// renders again in between.
void TournamentAgendaScreen::cleanupOrphans() {
  if (busy_.isBusy()) {
    return;
  }
  if (orphans_.isEmpty()) {
    showSnackBar(this, QStringLiteral("No hay huecos para limpiar"));
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  QStringList ids;
  for (const TournamentSlotOut &slot : orphans_) {
    ids << slot.id;
  }
  const QString question = cleanupQuestion(ids.size());
  const QString tournamentId = tournamentId_;
  askThenAct(
      this, busy_,
      [question](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Liberar huecos sin asignar"), question,
                                  QStringLiteral("Liberar"));
      },
      // One after the other; a slot that cannot be freed stays, and is not counted.
      [repository, clubId = *clubId, tournamentId, ids]() -> QCoro::Task<int> {
        // Each failure is swallowed inside the loop, so the task ends with a count and not an
        // error: with 5 slots and 2 refusals it returns 3. The success effects and message
        // therefore run even when some slots, or all of them, stayed.
        int freed = 0;
        for (const QString &id : ids) {
          try {
            QCoro::Task<> deleting = repository->deleteSlot(clubId, tournamentId, id);
            co_await std::move(deleting);
            ++freed;
          } catch (...) {
          }
        }
        co_return freed;
      },
      slotEffects<int>(false),
      [this](int freed) {
        showSnackBar(this, QStringLiteral("Se liberaron %1 huecos").arg(freed));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  scheduleRender();
}

// Shared ending for slot actions and their sheets. The render at the end also brings the grid back
// after a failed write.
void TournamentAgendaScreen::showFailure(const ActionFailure &failure) {
  // A refused court in the agenda's words; any other failure (a 500, a time-out, a failed load)
  // as the action worded it.
  showSnackBar(this, serviceStatus(failure.error) == 409
                         ? agendaFailureText(failure.error)
                         : writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
  scheduleRender();
}

// Starts placing the next pending match at the tapped cell: shows a ghost, asks for the exact time
// and length, then hands over to createSlotAndAssign. A tap on a cell already covered by a placed
// slot is ignored.
void TournamentAgendaScreen::placeAt(const QString &courtId, const QTime &time, const QDate &day) {
  if (busy_.isBusy() || asking_.isBusy() || !tournament_ || !nextMatch_ ||
      occupiedBySlot(time, courtId, day, placed_)) {
    return;
  }
  // The tapped time is snapped before it becomes the starting proposal. A tournament without a
  // positive match length starts at 90 minutes, so the ghost always has some height.
  const SlotPlacement initial{snapTo15(time), tournament_->matchDurationMinutes > 0
                                                  ? tournament_->matchDurationMinutes
                                                  : 90};
  ghost_ = tournament_grid::Ghost{courtId, day, initial.start, initial.durationMinutes};
  scheduleRender();
  // Copied before asking: nextMatch_ may change with a render while the sheet is open, and the
  // match created must be the one whose name the sheet showed.
  const QString label = nextMatch_->label;
  const QPointer<TournamentAgendaScreen> self(this);
  // Called by the sheet as the time or length is changed, to move the ghost along. The guarded
  // pointer turns it into a no-op if the page closes first.
  const auto follow = [self, courtId, day](const SlotPlacement &now) {
    if (self) {
      self->ghost_ = tournament_grid::Ghost{courtId, day, now.start, now.durationMinutes};
      self->scheduleRender();
    }
  };
  askThen(
      this, asking_,
      [initial, name = friendlyRoundLabel(label), follow](QWidget *anchor) {
        return askSlotPlacement(anchor, initial, name, follow);
      },
      [this, courtId, day, label](const std::optional<SlotPlacement> &answer) {
        // The ghost goes whether the sheet was confirmed or dismissed; an empty answer means
        // dismissed and creates nothing.
        ghost_.reset();
        scheduleRender();
        if (answer) {
          createSlotAndAssign(courtId, day, *answer, label);
        }
      },
      [this](const ActionFailure &failure) {
        ghost_.reset();
        showFailure(failure);
      });
}

// Creates one slot and gives it the match's label, in two requests. Opening hours are checked
// first, so a time outside them is refused without reaching the server.
void TournamentAgendaScreen::createSlotAndAssign(const QString &courtId, const QDate &day,
                                                 const SlotPlacement &placement,
                                                 const QString &label) {
  for (const CourtOut &court : clubCourts_) {
    if (court.id == courtId &&
        !isWithinCourtHours(placement.start, placement.durationMinutes, court)) {
      showSnackBar(this, courtHoursRefusal(court, false));
      return;
    }
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  // The window is exactly one match long on a single court: 18:15 with 90 minutes ends 5400
  // seconds later, at 19:45. A longer window would leave room for more than the one slot wanted
  // here.
  const QDateTime windowStart(day, placement.start);
  const SlotWindowInput window{.windowStartsAt = windowStart,
                               .windowEndsAt = windowStart.addSecs(placement.durationMinutes * 60),
                               .matchDurationMinutes = placement.durationMinutes,
                               .courtIds = {courtId}};
  const QString tournamentId = tournamentId_;
  // What was made stays made whatever the answer: a slot whose label did not take is freed by
  // the cleanup, so the slots reload either way.
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, tournamentId, window,
       label]() -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<QList<TournamentSlotOut>> making =
            repository->generateSlotsV2(clubId, tournamentId, window);
        const QList<TournamentSlotOut> made = co_await std::move(making);
        // No slot made is a normal answer and not an exception. The empty optional carries it to
        // the success callback, which reports the overlap and leaves the undo stack alone.
        if (made.isEmpty()) {
          co_return std::nullopt;
        }
        // Labelling needs the id from the first answer, so the two requests cannot run side by
        // side.
        QCoro::Task<TournamentSlotOut> labelling =
            repository->assignSlotLabel(clubId, tournamentId, made.first().id, label);
        co_await std::move(labelling);
        co_return made.first().id;
      },
      slotEffects<std::optional<QString>>(true),
      [this, label, start = placement.start](const std::optional<QString> &slotId) {
        if (!slotId) {
          showSnackBar(this, QStringLiteral("No se pudo ubicar el partido: el horario se solapa "
                                            "con otro turno"));
          scheduleRender();
          return;
        }
        // Pushed only when both requests went through, so each entry from here is a slot that
        // carries a label and can be undone as a whole.
        undoStack_ << *slotId;
        showSnackBar(this, friendlyRoundLabel(label) + QStringLiteral(" ubicado a las ") +
                               courtTimeText(start));
        scheduleRender();
        // Runs after the confirmation is shown, because a warning about the order dismisses the
        // current message to take its place.
        autoVerifyOrder();
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
  scheduleRender();
}

// Opens the edit sheet for a tapped slot. The request holds copies of the slot, the active courts
// and the tournament's first and last local day, so renders behind the sheet do not alter it.
void TournamentAgendaScreen::editSlot(const TournamentSlotOut &slot) {
  if (busy_.isBusy() || asking_.isBusy() || !tournament_ || !tournament_->startsAt ||
      !tournament_->endsAt) {
    return;
  }
  SlotEditRequest request{.slot = slot,
                          .matchName = friendlyRoundLabel(slot.tournamentRoundLabel),
                          .courts = activeCourts_,
                          .firstDay = tournament_->startsAt->toLocalTime().date(),
                          .lastDay = tournament_->endsAt->toLocalTime().date()};
  askThen(
      this, asking_, [request](QWidget *anchor) { return askSlotEdit(anchor, request); },
      [this, slot](const std::optional<SlotEdit> &edit) {
        if (edit) {
          rescheduleSlot(slot, *edit);
        }
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
}

// Moves an existing slot to another time, day, length or court. Its label is untouched, so the
// match stays the same, and unlike a placement the move is not added to the undo stack.
void TournamentAgendaScreen::rescheduleSlot(const TournamentSlotOut &slot, const SlotEdit &edit) {
  for (const CourtOut &court : activeCourts_) {
    if (court.id == edit.courtId && !isWithinCourtHours(edit.start, edit.durationMinutes, court)) {
      showSnackBar(this, courtHoursRefusal(court, true));
      return;
    }
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QDateTime start(edit.date, edit.start);
  // The court is sent only if it changed; an empty value means the slot keeps its court. The end
  // is worked out from the start and the length, so the two cannot disagree.
  const SlotMoveInput move{.startsAt = start,
                           .endsAt = start.addSecs(edit.durationMinutes * 60),
                           .courtId = edit.courtId != slot.courtId ? std::optional(edit.courtId)
                                                                   : std::nullopt};
  const QString tournamentId = tournamentId_;
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, tournamentId, slotId = slot.id, move] {
        return repository->rescheduleSlot(clubId, tournamentId, slotId, move);
      },
      slotEffects<TournamentSlotOut>(false),
      [this, name = friendlyRoundLabel(slot.tournamentRoundLabel),
       at = edit.start](const TournamentSlotOut &) {
        showSnackBar(this, name + QStringLiteral(" reprogramado a las ") + courtTimeText(at));
        scheduleRender();
        autoVerifyOrder();
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
  scheduleRender();
}

// Takes back the latest placement, manual or automatic, one slot per call. The stack holds the ids
// added by this page, so slots that were there before it opened are not reached by undo.
void TournamentAgendaScreen::undoLastPlacement() {
  if (undoStack_.isEmpty() || busy_.isBusy()) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Off the stack once it is undone: a failed undo can be tried again.
  const QString slotId = undoStack_.last();
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString tournamentId = tournamentId_;
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, tournamentId, slotId]() -> QCoro::Task<bool> {
        // The label comes off before the slot is deleted. If the second request fails, what
        // remains is a slot without a label, which the cleanup can free.
        QCoro::Task<TournamentSlotOut> unlabelling =
            repository->unassignSlotLabel(clubId, tournamentId, slotId);
        co_await std::move(unlabelling);
        QCoro::Task<> deleting = repository->deleteSlot(clubId, tournamentId, slotId);
        co_await std::move(deleting);
        co_return true;
      },
      slotEffects<bool>(true),
      [this, slotId](bool) {
        // Removed by id and not by position, so the entry that goes is the one that was undone.
        undoStack_.removeOne(slotId);
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
  scheduleRender();
}

// Gets the provider futures while still on the page and passes them to a free coroutine, which
// then needs nothing from the page while it waits.
QCoro::Task<OrderCheckData> TournamentAgendaScreen::orderCheckData() {
  QCoro::Task<std::optional<BracketOut>> bracket =
      ref().future(tournamentBracketProvider(tournamentId_));
  std::optional<QCoro::Task<QList<TournamentMatchOut>>> matches;
  if (tournament_ && tournament_->kind == u"groups_playoff") {
    matches.emplace(ref().future(tournamentMatchesProvider(tournamentId_)));
  }
  return loadOrderCheck(std::move(bracket), std::move(matches));
}

// Loads the bracket, then opens the order dialog. The load runs under busy_ and the dialog under
// asking_, so the grid is covered only until the data has arrived.
void TournamentAgendaScreen::openOrderVerification() {
  if (!tournament_ || busy_.isBusy() || !isOrderChecked(tournament_->kind)) {
    return;
  }
  // A task can be moved but not copied, so it sits behind a shared pointer to let the lambda
  // holding it be copied. It is moved out when the action starts, so the action may be called only
  // once. The same applies in autoVerifyOrder.
  auto loading = std::make_shared<QCoro::Task<OrderCheckData>>(orderCheckData());
  runAction(
      this, busy_, [loading]() mutable { return std::move(*loading); },
      [this](const OrderCheckData &loaded) {
        if (!loaded.bracket || !hasScheduledMatches(*loaded.bracket, loaded.matches)) {
          showSnackBar(
              this, QStringLiteral("Todavía no hay partidos programados para verificar el orden"));
          scheduleRender();
          return;
        }
        const QPointer<TournamentAgendaScreen> self(this);
        // The rest time chosen in the dialog is kept on the page, so the next opening starts from
        // it and autoVerifyOrder judges with the same minutes.
        const auto keepRest = [self](int rest) {
          if (self) {
            self->restMinutes_ = rest;
          }
        };
        askThen(
            this, asking_,
            [bracket = *loaded.bracket, matches = loaded.matches, rest = restMinutes_,
             keepRest](QWidget *anchor) {
              return showOrderVerification(anchor, bracket, matches, rest, keepRest);
            },
            [] {}, [this](const ActionFailure &failure) { showFailure(failure); });
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
  scheduleRender();
}

// The quiet version of the check, run after a placement, a move or an auto fill. It speaks only
// when there is a warning; a missing bracket or a correct order passes without a word.
void TournamentAgendaScreen::autoVerifyOrder() {
  if (!tournament_ || !isOrderChecked(tournament_->kind)) {
    return;
  }
  auto loading = std::make_shared<QCoro::Task<OrderCheckData>>(orderCheckData());
  // Its own flag: the check does not hold the page, and a failure to load says nothing (the
  // placement already said how it went).
  runAction(
      this, checking_, [loading]() mutable { return std::move(*loading); },
      [this](const OrderCheckData &loaded) {
        if (!loaded.bracket) {
          return;
        }
        const QString warning =
            orderWarningText(verifyMatchOrder(*loaded.bracket, loaded.matches, restMinutes_));
        if (warning.isEmpty()) {
          return;
        }
        SnackBarHost *host = SnackBarHost::of(this);
        // Clears the message on screen first, so the warning is seen at once and does not queue
        // behind the confirmation of the placement.
        host->dismissCurrent();
        const QPointer<TournamentAgendaScreen> self(this);
        host->enqueue(SnackBarMessage{.text = warning,
                                      // It stays until it is acted on, dismissed or replaced.
                                      .duration = std::chrono::hours(24),
                                      .action = SnackBarAction{QStringLiteral("Ver"),
                                                               [self] {
                                                                 if (self) {
                                                                   self->openOrderVerification();
                                                                 }
                                                               }},
                                      .success = false,
                                      .error = false});
      },
      [](const ActionFailure &) {});
}

namespace {

// Tasks for the three reads, obtained on the page and awaited later inside the prompt. Each can be
// awaited once, which is why the set is passed around by shared pointer and used by a single run.
struct FranjaReads {
  QCoro::Task<std::optional<GroupsOut>> groups;
  QCoro::Task<QList<TournamentMatchOut>> matches;
  QCoro::Task<QList<TournamentRegistrationOut>> registrations;
};

// The groups, then the matches and registrations; a failed read of the last two counts as
// none of them.
QCoro::Task<FranjaSources> readFranjaSources(std::shared_ptr<FranjaReads> reads) {
  FranjaSources sources;
  // Groups are the one read that matters enough to stop: a failure sets groupsFailed and skips
  // waiting for the other two, leaving it to buildFranjaConstraints to deal with the flag.
  try {
    sources.groups = co_await std::move(reads->groups);
  } catch (...) {
    sources.groupsFailed = true;
    co_return sources;
  }
  try {
    sources.matches = co_await std::move(reads->matches);
  } catch (...) {
  }
  try {
    sources.registrations = co_await std::move(reads->registrations);
  } catch (...) {
  }
  co_return sources;
}

// The sheet's phases: the pending matches' phases in the order they first appear, less the
// group phases when the franjas place them.
QList<SchedulingPhase> phasesFor(const QList<MatchSlot> &pending, bool franjasPlaceGroups) {
  QList<SchedulingPhase> phases;
  for (const MatchSlot &match : pending) {
    // Groups placed by the franjas need no day chosen by phase, so offering them in the sheet
    // would ask for something already settled.
    if (franjasPlaceGroups && match.phaseKey.startsWith(u"grupos:")) {
      continue;
    }
    const auto found = std::find_if(phases.begin(), phases.end(), [&](const SchedulingPhase &p) {
      return p.key == match.phaseKey;
    });
    if (found == phases.end()) {
      // One entry for each distinct key, counting its matches: keys a, b, a give a with 2 and b
      // with 1, in that order.
      phases << SchedulingPhase{match.phaseKey, phaseDisplayLabel(match.phaseKey), 1};
    } else {
      ++found->matchCount;
    }
  }
  return phases;
}

// The user's choice together with the constraints it was made under, so the run uses the same
// franjas the sheet described.
struct PreparedRun {
  CriteriaPickerResult choice;
  FranjaSetup franjas;
};

// Everything between the tap on auto fill and the run: read the sources if there are franjas,
// build the constraints, then show the sheet. An empty result means there is nothing to run, and
// autoFill then stops silently.
QCoro::Task<std::optional<PreparedRun>>
prepareRun(QPointer<QWidget> anchor, TournamentOut tournament, QList<MatchSlot> pending,
           CriteriaPickerInput input, std::shared_ptr<FranjaReads> reads) {
  FranjaSetup franjas;
  // A null pointer means the tournament has no franjas. The setup then stays at its defaults, with
  // no constraints, and the sheet lists the group phases as well.
  if (reads) {
    QCoro::Task<FranjaSources> reading = readFranjaSources(reads);
    const FranjaSources sources = co_await std::move(reading);
    franjas = buildFranjaConstraints(tournament, pending, sources);
  }
  // The widget may have been destroyed while the sources were loading, and a sheet cannot be
  // opened on it then.
  if (!anchor) {
    co_return std::nullopt;
  }
  input.franjaSummaries = franjas.summaries;
  input.franjaNotice = franjas.notice;
  input.phases = phasesFor(pending, franjas.constraints.has_value());
  QCoro::Task<std::optional<CriteriaPickerResult>> asking =
      showCriteriaPickerSheet(anchor.data(), input);
  const std::optional<CriteriaPickerResult> choice = co_await std::move(asking);
  // Confirming with no criteria is treated like a dismissal, since the slot search would have
  // nothing to go by.
  if (!choice || choice->criteria.isEmpty()) {
    co_return std::nullopt;
  }
  co_return PreparedRun{*choice, franjas};
}

} // namespace

// Asks how to place the pending matches and starts the run. The whole preparation, loading
// included, happens under asking_; busy_ is taken only by the run itself.
void TournamentAgendaScreen::autoFill() {
  if (busy_.isBusy() || asking_.isBusy() || !tournament_ || !tournament_->startsAt ||
      !tournament_->endsAt || pending_.isEmpty()) {
    return;
  }
  // Tournament and pending matches are copied so that the sheet, the constraints and the run work
  // on the same list, whatever is rendered meanwhile.
  const TournamentOut tournament = *tournament_;
  const QList<MatchSlot> pending = pending_;
  std::shared_ptr<FranjaReads> reads;
  // Without franjas none of these reads is requested, and the sheet opens without waiting for
  // them.
  if (hasFranjas(tournament)) {
    reads = std::make_shared<FranjaReads>(
        FranjaReads{ref().future(tournamentGroupsProvider(tournamentId_)),
                    ref().future(tournamentMatchesProvider(tournamentId_)),
                    ref().future(tournamentRegistrationsProvider(tournamentId_))});
  }
  // Proposes the criteria, phase days and time constraint of the last run on this page. Summaries,
  // notice and phases are left empty because prepareRun fills them once the constraints are known.
  CriteriaPickerInput input{.days = tournamentDays(*tournament.startsAt, *tournament.endsAt),
                            .franjaSummaries = {},
                            .franjaNotice = std::nullopt,
                            .initialCriteria = lastCriteria_,
                            .initialPhaseDays = lastPhaseDays_,
                            .initialTimeConstraint = lastTimeConstraint_,
                            .phases = {}};
  askThen(
      this, asking_,
      [tournament, pending, input, reads](QWidget *anchor) {
        return prepareRun(QPointer<QWidget>(anchor), tournament, pending, input, reads);
      },
      [this, pending](const std::optional<PreparedRun> &prepared) {
        if (prepared) {
          runAutoFillWith(prepared->choice, prepared->franjas, pending);
        }
      },
      [this](const ActionFailure &failure) { showFailure(failure); });
}

// Runs the automatic placement with the confirmed choice. Tournament, dates and club are checked
// again because time has passed since the tap.
void TournamentAgendaScreen::runAutoFillWith(const CriteriaPickerResult &choice,
                                             const FranjaSetup &franjas,
                                             const QList<MatchSlot> &pending) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!tournament_ || !tournament_->startsAt || !tournament_->endsAt || !clubId) {
    return;
  }
  // Remembered before the run and not after it, so a run that places little or fails still leaves
  // the choice ready to be adjusted.
  lastCriteria_ = choice.criteria;
  lastTimeConstraint_ = choice.timeConstraint;
  lastPhaseDays_ = choice.phaseDays;
  const QList<QDate> days = tournamentDays(*tournament_->startsAt, *tournament_->endsAt);
  // Bundles the plain values the search needs: all the tournament's days and not just the visible
  // ones, and active courts only.
  AutoFillSetup setup{.search = SlotSearch{.agendaDays = days,
                                           .courts = activeCourts_,
                                           .duration = tournament_->matchDurationMinutes,
                                           .criteria = choice.criteria,
                                           .constraint = choice.timeConstraint},
                      .groupsPlayoff = tournament_->kind == u"groups_playoff",
                      .phaseDays = choice.phaseDays,
                      .franjas = franjas.constraints};
  // Built here, where the providers can be read, so that the run depends on the service and its
  // own copies and not on the page.
  AutoFillService service =
      autoFillService(ref().read(tournamentsRepositoryProvider),
                      ref().read(bookingsRepositoryProvider), *clubId, tournamentId_, days);
  runLastingAction(
      this, busy_,
      [setup, pending, held = heldSlots_, service]() {
        return runAutoFill(setup, pending, held, service);
      },
      slotEffects<AutoFillOutcome>(true),
      [this](const AutoFillOutcome &outcome) {
        // Each placed slot becomes its own undo step: a run that placed 6 matches takes 6 undos,
        // the last id first.
        undoStack_ << outcome.placedSlotIds;
        const AutoFillMessage message = autoFillClosingMessage(outcome);
        showSnackBar(this, message.text, message.duration);
        scheduleRender();
        // With nothing placed the order has not changed, so there is nothing new to check.
        if (outcome.placed >= 1) {
          autoVerifyOrder();
        }
      },
      // Every request of the run answers for itself; what reaches here is no request's failure
      // and has been logged.
      [this](const ActionFailure &) { scheduleRender(); });
  scheduleRender();
}
