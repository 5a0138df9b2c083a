#include "screens/tournaments/agenda/tournament_agenda_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "models/match_order.h"
#include "models/match_slots.h"
#include "models/round_labels.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/common/agenda_hours.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/agenda_day_navigator.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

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

AsyncContentFaces gridFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("agendaBusy");
  faces.empty = {QStringLiteral("schedule"), QString(), QString(),
                 QStringLiteral("agendaGridMessage")};
  return faces;
}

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

QString cleanupQuestion(qsizetype count) {
  const bool one = count == 1;
  return QStringLiteral("Vas a eliminar %1 turno%2 que todavía no tiene%3 un partido asignado. "
                        "Las canchas vuelven a quedar libres para otras reservas.")
      .arg(count)
      .arg(one ? QString() : QStringLiteral("s"))
      .arg(one ? QString() : QStringLiteral("n"));
}

} // namespace

QList<QDate> tournamentDays(const QDateTime &startsAt, const QDateTime &endsAt) {
  QList<QDate> days;
  const QDate last = endsAt.toLocalTime().date();
  for (QDate day = startsAt.toLocalTime().date(); day.isValid() && day <= last;
       day = day.addDays(1)) {
    days << day;
  }
  return days;
}

TournamentAgendaScreen::TournamentAgendaScreen(QString tournamentId, QWidget *parent)
    : Screen(parent), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("tournamentAgendaScreen"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new AppBar(QStringLiteral("Programar partidos"), body());
  appBar_->setObjectName(QStringLiteral("agendaAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("agendaBackButton"),
                      [this] { Router::of(this).go(routes::tournamentDetail(tournamentId_)); });
  column->addWidget(appBar_);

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
  gridScroll_->setWidget(grid_);
  appBar_->followScroll(gridScroll_);
  gridContent_ = new AsyncContent(gridScroll_, AsyncContent::Size::page, gridFaces(), agenda);
  gridContent_->setObjectName(QStringLiteral("agendaGridContent"));
  stack->addWidget(gridContent_, 1);

  content_ = new AsyncContent(agenda, AsyncContent::Size::page, agendaFaces(), body());
  content_->setObjectName(QStringLiteral("agendaContent"));
  content_->setOnRetry([this] {
    ref().invalidate(tournamentsListProvider);
    ref().invalidate(courtsListProvider);
    ref().invalidate(tournamentSlotsProvider(tournamentId_));
  });
  column->addWidget(content_, 1);
  connect(new WindowWidthTracker(this), &WindowWidthTracker::windowWidthChanged, this,
          [this] { scheduleRender(); });
}

void TournamentAgendaScreen::showMessage(const QString &text) {
  content_->setEmptyWords(text);
  content_->showFace(AsyncContent::Phase::empty);
}

void TournamentAgendaScreen::render() {
  const AsyncValue<QList<TournamentOut>> tournaments = ref().watch(tournamentsListProvider);
  const AsyncValue<QList<TournamentSlotOut>> heldSlots =
      ref().watch(tournamentSlotsProvider(tournamentId_));
  const AsyncValue<QList<TournamentRegistrationOut>> registrations =
      ref().watch(tournamentRegistrationsProvider(tournamentId_));
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);

  const QList<TournamentOut> *list = tournaments.valueOrNull();
  if (!list) {
    content_->showFace(tournaments.hasError() ? AsyncContent::Phase::error
                                              : AsyncContent::Phase::loading,
                       tournaments.hasError()
                           ? QStringLiteral("Error: ") + extractErrorMessage(tournaments.error())
                           : QString());
    return;
  }
  const auto found = std::find_if(list->begin(), list->end(),
                                  [this](const TournamentOut &t) { return t.id == tournamentId_; });
  appBar_->setSubtitle(found != list->end() ? found->name : QString());
  if (found == list->end()) {
    showMessage(QStringLiteral("Torneo no encontrado"));
    return;
  }
  if (!found->startsAt || !found->endsAt) {
    showMessage(QStringLiteral("El torneo no tiene fechas definidas"));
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
  QList<CourtOut> active;
  std::copy_if(clubCourts->begin(), clubCourts->end(), std::back_inserter(active),
               [](const CourtOut &court) { return court.isActive; });
  if (active.isEmpty()) {
    showMessage(QStringLiteral("No hay canchas activas"));
    return;
  }
  // The registrations never hold the page back: until they come, nobody is registered.
  const int entrants =
      expectedEntrants(*found, registrations.valueOr(QList<TournamentRegistrationOut>()));
  if (entrants < fewestEntrants(found->kind)) {
    showMessage(found->kind == u"americano"
                    ? QStringLiteral("Configurá la cantidad máxima de jugadores en el torneo")
                    : QStringLiteral("Configurá la cantidad máxima de parejas en el torneo"));
    return;
  }
  const QList<TournamentSlotOut> *held = heldSlots.valueOrNull();
  if (!held) {
    content_->showFace(
        heldSlots.hasError() ? AsyncContent::Phase::error : AsyncContent::Phase::loading,
        heldSlots.hasError() ? QStringLiteral("Error: ") + extractErrorMessage(heldSlots.error())
                             : QString());
    return;
  }
  content_->showFace(AsyncContent::Phase::data);
  renderAgenda(*found, active, *held, entrants);
}

void TournamentAgendaScreen::renderAgenda(const TournamentOut &tournament,
                                          const QList<CourtOut> &courts,
                                          const QList<TournamentSlotOut> &heldSlots, int entrants) {
  const QList<MatchSlot> expected =
      generateMatchSlots(tournament.format, entrants, tournament.kind, tournament.settings);
  const tournament_grid::AgendaProgress progress =
      tournament_grid::agendaProgress(expected, heldSlots);
  QList<TournamentSlotOut> placed;
  orphans_.clear();
  for (const TournamentSlotOut &slot : heldSlots) {
    if (slot.tournamentRoundLabel && !slot.tournamentRoundLabel->isEmpty()) {
      placed << slot;
    } else {
      orphans_ << slot;
    }
  }
  const bool busy = busy_.isBusy();
  counterBar_->setInput(AgendaCounterInput{
      .total = progress.total,
      .placed = progress.placed,
      .nextLabel = progress.nextMatch ? std::optional(friendlyRoundLabel(progress.nextMatch->label))
                                      : std::nullopt,
      .hasPending = progress.hasPending(),
      .canVerify = isOrderChecked(tournament.kind),
      .hasOrphans = progress.hasOrphans,
      .canUndo = false,
      .onAutoFill = nullptr,
      .onVerify = nullptr,
      .onCleanup = busy ? std::function<void()>() : [this] { cleanupOrphans(); },
      .onUndo = nullptr});

  const QList<QDate> days = tournamentDays(*tournament.startsAt, *tournament.endsAt);
  const int visible = visibleDaysFor(screenSizeOf(this));
  // The day list may have shrunk since the offset was set (the dates were changed elsewhere).
  const int lastOffset = std::clamp(int(days.size()) - visible, 0, int(days.size()));
  dayOffset_ = std::clamp(dayOffset_, 0, lastOffset);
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
  if (days.isEmpty() || range.hours() < 1) {
    gridContent_->setEmptyWords(days.isEmpty()
                                    ? QStringLiteral("El torneo termina antes de empezar")
                                    : QStringLiteral("Sin rango horario disponible"));
    gridContent_->showFace(AsyncContent::Phase::empty);
    return;
  }
  if (busy) {
    gridContent_->showFace(AsyncContent::Phase::loading);
    return;
  }
  gridContent_->showFace(AsyncContent::Phase::data);
  grid_->setSideMargin(responsivePadding(screenSizeOf(this)));
  grid_->setInput(TournamentAgendaGridInput{.days = days.mid(dayOffset_, visible),
                                            .courts = courts,
                                            .placed = placed,
                                            .ghost = ghost_,
                                            .nextMatch = progress.nextMatch,
                                            .startHour = range.start,
                                            .endHour = range.end});
}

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
  const WeakContainer container(ref().container());
  const QString tournamentId = tournamentId_;
  askThenAct(
      this, busy_,
      [question](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Liberar huecos sin asignar"), question,
                                  QStringLiteral("Liberar"));
      },
      // One after the other; a slot that cannot be freed stays, and is not counted.
      [repository, clubId = *clubId, tournamentId, ids]() -> QCoro::Task<int> {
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
      LastingEffects<int>{.succeeded =
                              [container, tournamentId](const int &) {
                                container.invalidate(tournamentSlotsProvider(tournamentId));
                                container.invalidate(tournamentBracketProvider(tournamentId));
                                container.invalidate(tournamentMatchesProvider(tournamentId));
                              },
                          .failed = nullptr},
      [this](int freed) {
        showSnackBar(this, QStringLiteral("Se liberaron %1 huecos").arg(freed));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}
