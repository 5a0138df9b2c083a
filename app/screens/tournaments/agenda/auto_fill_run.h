#pragma once

#include "screens/tournaments/agenda/auto_fill_plan.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class BookingsRepository;
class TournamentsRepository;
struct SlotWindowInput;

// The requests of one run of "Autogenerar", each awaited before the next one goes out.
struct AutoFillService {
  std::function<QCoro::Task<QList<BookingOut>>()> listBookings;
  // One court, one window: the slots the service made (none when it refused).
  std::function<QCoro::Task<QList<TournamentSlotOut>>(const SlotWindowInput &)> makeSlot;
  std::function<QCoro::Task<TournamentSlotOut>(const QString &slotId, const QString &label)>
      labelSlot;
};

// The club's service for the tournament; the bookings asked from the first agenda day's
// midnight to the last one's end, in UTC, as every other list of bookings is.
AutoFillService autoFillService(std::shared_ptr<TournamentsRepository> tournaments,
                                std::shared_ptr<BookingsRepository> bookings, QString clubId,
                                QString tournamentId, QList<QDate> agendaDays);

// Places the pending matches one after the other, each tried once. A failed booking list counts
// as no booking; a failed or refused placement keeps its window taken and the run goes on.
QCoro::Task<AutoFillOutcome> runAutoFill(AutoFillSetup setup, QList<MatchSlot> pending,
                                         QList<TournamentSlotOut> tournamentSlots,
                                         AutoFillService service);

// The agenda's words for a failed request: a refusal for a taken court says so when the
// service gave no words of its own; any other failure in its ordinary words.
QString agendaFailureText(const std::exception_ptr &error);
