/*
 * Connects a placement plan to the club's service: it wraps the repositories in three calls and
 * runs the matches through them one by one. For each match the plan picks a window, the service
 * makes a slot there and labels it, and the outcome goes back to the plan before the next match is
 * chosen, so each choice takes the earlier ones into account.
 */
#include "screens/tournaments/agenda/auto_fill_run.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "providers/bookings_state_providers.h"
#include "repositories/bookings_repository.h"
#include "repositories/tournaments_repository.h"

AutoFillService autoFillService(std::shared_ptr<TournamentsRepository> tournaments,
                                std::shared_ptr<BookingsRepository> bookings, QString clubId,
                                QString tournamentId, QList<QDate> agendaDays) {
  AutoFillService service;
  // A coroutine lambda reads its captures from the closure, so the AutoFillService holding it must
  // live until the listing ends; runAutoFill() takes the service by value and keeps it for the
  // whole run.
  service.listBookings = [bookings, clubId, agendaDays]() -> QCoro::Task<QList<BookingOut>> {
    // first() and last() need at least one day, so an agenda without days lists nothing and sends
    // no request.
    if (agendaDays.isEmpty()) {
      co_return QList<BookingOut>();
    }
    QCoro::Task<QList<BookingOut>> listing =
        bookings->listBookings(clubId, bookingsQueryForDays(agendaDays.first(), agendaDays.last()));
    co_return co_await std::move(listing);
  };
  service.makeSlot = [tournaments, clubId, tournamentId](const SlotWindowInput &window) {
    return tournaments->generateSlotsV2(clubId, tournamentId, window);
  };
  service.labelSlot = [tournaments, clubId, tournamentId](const QString &slotId,
                                                          const QString &label) {
    return tournaments->assignSlotLabel(clubId, tournamentId, slotId, label);
  };
  return service;
}

QString agendaFailureText(const std::exception_ptr &error) {
  return serviceStatus(error) == 409
             ? extractErrorMessage(error,
                                   QStringLiteral("Ese horario ya está ocupado en esa cancha"))
             : extractErrorMessage(error);
}

QCoro::Task<AutoFillOutcome> runAutoFill(AutoFillSetup setup, QList<MatchSlot> pending,
                                         QList<TournamentSlotOut> tournamentSlots,
                                         AutoFillService service) {
  // Read before setup is moved into the plan.
  const int duration = setup.search.duration;
  AutoFillPlan plan(std::move(setup));
  try {
    QCoro::Task<QList<BookingOut>> listing = service.listBookings();
    const QList<BookingOut> bookings = co_await std::move(listing);
    plan.addBookings(bookings);
  } catch (...) {
    // Without the bookings the run goes on as if the club had none; the service still refuses
    // a court that is taken.
  }
  plan.addTournamentSlots(tournamentSlots);
  for (const MatchSlot &match : pending) {
    const std::optional<AutoFillAttempt> attempt = plan.choose(match);
    // choose() has counted this failure already.
    if (!attempt) {
      continue;
    }
    const SlotWindowInput window{.windowStartsAt = attempt->startsAt,
                                 .windowEndsAt = attempt->endsAt,
                                 .matchDurationMinutes = duration,
                                 .courtIds = {attempt->candidate.court.id}};
    // Exactly one of these three is set after the try block, and the plan is told accordingly
    // below.
    std::exception_ptr failure;
    std::optional<QString> slotId;
    bool refused = false;
    try {
      QCoro::Task<QList<TournamentSlotOut>> making = service.makeSlot(window);
      const QList<TournamentSlotOut> made = co_await std::move(making);
      if (made.isEmpty()) {
        refused = true;
      } else {
        QCoro::Task<TournamentSlotOut> labelling = service.labelSlot(made.first().id, match.label);
        co_await std::move(labelling);
        // Set after the label was accepted, so a match counts as placed once both requests have
        // succeeded.
        slotId = made.first().id;
      }
    } catch (...) {
      failure = std::current_exception();
    }
    if (slotId) {
      plan.placed(*attempt, *slotId);
    } else if (refused) {
      plan.failed(*attempt, refusedWindowReason());
    } else {
      plan.failed(*attempt, agendaFailureText(failure));
    }
  }
  co_return plan.outcome();
}
