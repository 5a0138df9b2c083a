/*
 * Carries out what staff ask for on a booking as a chain of steps under that booking's busy flag.
 * A public method checks its preconditions, then runThen() asks a question or looks something up,
 * and the callback starts the request through run(); invoiceDeposit() goes straight to run(). The
 * dialog buttons carry values that the callbacks read back, and an empty or false answer ends the
 * chain without a request. Errors from both runners meet in failed().
 */
#include "screens/bookings/bookings_hub_actions.h"

#include "core/errors/service_answer.h"
#include "core/format/money_format.h"
#include "core/state/widget_ref.h"
#include "core/theme/app_theme.h"
#include "providers/booking_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/bookings/widgets/booking_reschedule_dialog.h"
#include "screens/fiscal/fiscal_routes.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// These travel as button values from buildFixedSlotChoice() to cancel(), which compares the answer
// with the series value and takes other non-empty text as the single week.
const QString occurrenceChoice = QStringLiteral("occurrence");
const QString seriesChoice = QStringLiteral("series");

QLabel *addLine(DialogShell &shell, const QString &text, theme::TextStyle style,
                const QString &objectName) {
  QLabel *label = shell.addMessage(text);
  label->setObjectName(objectName);
  setTextStyle(label, style);
  return label;
}

void buildFixedSlotChoice(DialogShell &shell, const BookingOut &booking) {
  shell.setTitle(QStringLiteral("Cancelar turno fijo"));
  shell.addMessage(QStringLiteral("La reserva de ") + booking.displayName() +
                   QStringLiteral(" es parte de un turno fijo. ¿Qué querés cancelar?"));
  // The invalid QVariant reads back as an empty string, which cancel() takes as no choice made.
  shell.addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, QVariant(),
                  QStringLiteral("backButton"));
  shell.addButton(QStringLiteral("Solo esta semana"), MaterialButton::Kind::text, occurrenceChoice,
                  QStringLiteral("occurrenceButton"));
  shell.addButton(QStringLiteral("Toda la serie"), MaterialButton::Kind::filled, seriesChoice,
                  QStringLiteral("seriesButton"));
}

void buildCollectChoice(DialogShell &shell, const BookingOut &booking,
                        const BookingBalance &balance, qint64 owed) {
  shell.setTitle(QStringLiteral("Cobrar el resto"));
  addLine(shell, QStringLiteral("Reserva de ") + booking.displayName(),
          theme::TextStyle::bodyMedium, QStringLiteral("collectBookingLabel"));
  // The fallback of 0 is not reached from collectBalance(), which stops with a message when the
  // court has no price.
  addLine(shell, QStringLiteral("Precio del turno: ") + formatArs(balance.totalCents.value_or(0)),
          theme::TextStyle::bodyMedium, QStringLiteral("collectPriceLabel"));
  // Amounts are in cents, so one cent paid is enough for this line; with nothing paid the dialog
  // goes from the price straight to what is owed.
  if (balance.paidCents >= 1) {
    addLine(shell, QStringLiteral("Ya cobrado (seña): ") + formatArs(balance.paidCents),
            theme::TextStyle::bodyMedium, QStringLiteral("collectPaidLabel"));
  }
  addLine(shell, QStringLiteral("Saldo a cobrar: ") + formatArs(owed), theme::TextStyle::titleSmall,
          QStringLiteral("collectOwedLabel"));
  addLine(shell,
          QStringLiteral("Se registra como cobrado en el mostrador y se factura según la "
                         "configuración del club."),
          theme::TextStyle::bodySmall, QStringLiteral("collectNoteLabel"));
  shell.addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, QVariant(),
                  QStringLiteral("backButton"));
  // The button's value goes unchanged to collectBookingBalance() as the payment method, so it is
  // part of the request and not just a label.
  shell.addButton(QStringLiteral("Por transferencia"), MaterialButton::Kind::outlined,
                  QStringLiteral("transfer"), QStringLiteral("transferButton"));
  shell.addButton(QStringLiteral("En efectivo"), MaterialButton::Kind::filled,
                  QStringLiteral("cash"), QStringLiteral("cashButton"));
}

void buildPaymentConfirmation(DialogShell &shell, const BookingOut &booking) {
  // Only "transfer" has its own wording; other values fall back to the general word for a payment.
  const QString noun = booking.depositPaymentMethod == u"transfer"
                           ? QStringLiteral("la transferencia")
                           : QStringLiteral("el pago");
  shell.setTitle(QStringLiteral("Confirmar pago recibido"));
  shell.addMessage(QStringLiteral("¿Confirmás que recibiste ") + noun + QStringLiteral(" de ") +
                   booking.displayName() + QStringLiteral("? Se marcará como pagado."));
  // The buttons here carry booleans because confirmManualPayment() reads the answer with toBool(),
  // where an invalid QVariant also counts as false.
  shell.addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, false,
                  QStringLiteral("backButton"));
  shell.addButton(QStringLiteral("Confirmar"), MaterialButton::Kind::filled, true,
                  QStringLiteral("confirmButton"));
}

} // namespace

// The hub is also the QObject parent and so deletes this object. `ref` is kept as a reference and
// has to outlive it.
BookingsHubActions::BookingsHubActions(QWidget *hub, WidgetRef &ref,
                                       std::function<void()> onChanged)
    : QObject(hub), hub_(hub), ref_(ref), onChanged_(std::move(onChanged)) {
}

bool BookingsHubActions::canReschedule(const BookingOut &booking) {
  return booking.status == u"booked" && !booking.isFixedSlot && !booking.tournamentId;
}

// Looking up with find() keeps the question from adding an entry to the map; a booking that has
// had no action yet is simply not busy.
bool BookingsHubActions::isBusy(const QString &bookingId) const {
  const auto found = busy_.find(bookingId);
  return found != busy_.end() && found->second.isBusy();
}

std::optional<QString> BookingsHubActions::clubId() const {
  return ref_.read(selectedClubIdProvider);
}

// The flag is created by operator[] on the booking's first action and stays in the map afterwards.
// At the end, busyChanged goes out first, then the reload if the booking changed, then the
// message.
void BookingsHubActions::run(const QString &bookingId, Start start) {
  const bool started = runAction(
      this, busy_[bookingId], std::move(start),
      [this, bookingId](const Outcome &outcome) {
        emit busyChanged(bookingId);
        if (outcome.changed) {
          onChanged_();
        }
        tell(outcome.message);
      },
      [this, bookingId](const ActionFailure &failure) { failed(bookingId, failure); });
  // A refused start changes no flag, so it emits nothing.
  if (started) {
    emit busyChanged(bookingId);
  }
}

// Callers name T themselves, as in runThen<QVariant>, because it cannot be deduced from a lambda
// passed where a std::function is expected.
template <class T>
void BookingsHubActions::runThen(const QString &bookingId, std::function<QCoro::Task<T>()> first,
                                 std::function<void(T)> next) {
  // The flag is clear when `next` runs and nothing else runs before it starts the next step,
  // so a click meanwhile still finds the booking busy.
  const bool started = runAction(
      this, busy_[bookingId], std::move(first),
      [this, bookingId, next = std::move(next)](T answer) {
        // If the hub left the screen while the question or look-up was open, the answer is dropped
        // and no request follows from it.
        if (stillShown(hub_)) {
          next(std::move(answer));
        }
        // Emitted after `next`, so listeners see the flag as that step left it: busy again if a
        // request started, clear if the question was declined.
        emit busyChanged(bookingId);
      },
      [this, bookingId](const ActionFailure &failure) { failed(bookingId, failure); });
  if (started) {
    emit busyChanged(bookingId);
  }
}

// An empty message shows nothing, which lets an action such as invoiceDeposit() end quietly.
void BookingsHubActions::tell(const QString &message) {
  if (!message.isEmpty() && stillShown(hub_)) {
    showSnackBar(hub_, message);
  }
}

void BookingsHubActions::failed(const QString &bookingId, const ActionFailure &failure) {
  emit busyChanged(bookingId);
  if (answerMayHaveBeenTaken(failure.error)) {
    // It may have been done: the day is read again and the booking closes, so nothing is done
    // twice on what was shown before.
    onChanged_();
    tell(QStringLiteral("Puede que se haya registrado: revisá la reserva antes de volver a "
                        "intentarlo."));
    return;
  }
  // Here the request is not taken to have gone through, so the open booking stays as it is and
  // just the failure's own text is shown.
  tell(failure.message);
}

void BookingsHubActions::cancel(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  if (!selected) {
    return;
  }
  // Repository and club are read before the question and captured by value, so the request goes to
  // the club that was selected at the click, even if the selection changes while the dialog is
  // open.
  const auto repository = ref_.read(bookingsRepositoryProvider);
  const QString club = *selected;
  // A booking marked as a fixed slot but without the slot's id is cancelled as a single booking,
  // since both series calls need that id. Past this branch the id is known to be set, which the
  // dereference below relies on.
  if (!booking.isFixedSlot || !booking.fixedSlotId) {
    const QString title = QStringLiteral("Cancelar reserva");
    const QString message =
        QStringLiteral("¿Cancelar la reserva de ") + booking.displayName() +
        QStringLiteral("?\n\nEl cliente recibirá la notificación. Si la política del club lo "
                       "permite, se devuelve la seña.");
    runThen<bool>(
        booking.id,
        [hub = hub_.data(), title, message] {
          return confirmDestructive(hub, title, message, title);
        },
        [this, repository, club, booking](bool confirmed) {
          if (!confirmed) {
            return;
          }
          // This run() starts inside the callback of runThen(), when the question's flag is clear;
          // started any earlier, it would be refused as a second action on the booking.
          run(booking.id, [repository, club, booking]() -> QCoro::Task<Outcome> {
            co_await repository->cancelBooking(club, booking.id);
            co_return Outcome{true, QStringLiteral("Reserva cancelada")};
          });
        });
    return;
  }
  const std::function<void(DialogShell &)> build = [booking](DialogShell &shell) {
    buildFixedSlotChoice(shell, booking);
  };
  runThen<QVariant>(
      booking.id, [hub = hub_.data(), build] { return showDialog(hub, build); },
      [this, repository, club, booking](const QVariant &answer) {
        const QString choice = answer.toString();
        if (choice.isEmpty()) {
          return;
        }
        const QString fixedSlotId = *booking.fixedSlotId;
        if (choice == seriesChoice) {
          run(booking.id, [repository, club, fixedSlotId]() -> QCoro::Task<Outcome> {
            co_await repository->cancelFixedSlot(club, fixedSlotId);
            co_return Outcome{true, QStringLiteral("Turno fijo dado de baja")};
          });
          return;
        }
        // One week is named by the series id plus this booking's start time; the booking's own id
        // plays no part in the call.
        run(booking.id, [repository, club, fixedSlotId, booking]() -> QCoro::Task<Outcome> {
          co_await repository->cancelFixedSlotOccurrence(club, fixedSlotId, booking.startsAt);
          co_return Outcome{true, QStringLiteral("Semana cancelada")};
        });
      });
}

void BookingsHubActions::reschedule(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  // The screen offers the move under the same condition, but the check here also covers callers
  // that did not ask canReschedule() first.
  if (!selected || !canReschedule(booking)) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  runThen<std::optional<BookingRescheduleResult>>(
      booking.id, [hub = hub_.data(), booking] { return askBookingReschedule(hub, booking); },
      [this, repository, club = *selected,
       booking](const std::optional<BookingRescheduleResult> &moved) {
        if (!moved) {
          return;
        }
        // The new times are taken out of the optional and copied into the request's lambda,
        // because `moved` is a reference that ends with the callback.
        run(booking.id, [repository, club, booking, moved = *moved]() -> QCoro::Task<Outcome> {
          co_await repository->rescheduleBooking(club, booking.id, moved.startsAt, moved.endsAt);
          co_return Outcome{true, QStringLiteral("Reserva reprogramada")};
        });
      });
}

// Collecting takes three steps: fetch the balance, ask how it was paid, then send the request. The
// balance is fetched at the click rather than taken from the booking, so the dialog shows the
// service's current figures.
void BookingsHubActions::collectBalance(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  if (!selected) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  const QString club = *selected;
  runThen<BookingBalance>(
      booking.id,
      [repository, club, booking] { return repository->getBookingBalance(club, booking.id); },
      [this, repository, club, booking](const BookingBalance &balance) {
        if (!balance.totalCents) {
          tell(QStringLiteral("La cancha no tiene precio configurado: cargá precios para cobrar "
                              "el saldo."));
          return;
        }
        // A missing balance counts as 0, and both 0 and a negative balance end here as fully paid.
        // With 150000 cents owed, the flow goes on to the question.
        const qint64 owed = balance.balanceCents.value_or(0);
        if (owed <= 0) {
          tell(QStringLiteral("La reserva ya está cobrada por completo."));
          return;
        }
        askCollectMethod(booking, balance, owed, repository, club);
      });
}

// Called from the callback of collectBalance(), when the look-up's flag is clear, so runThen() can
// take the flag again for the dialog. `owed` is known to be above zero by then.
void BookingsHubActions::askCollectMethod(const BookingOut &booking, const BookingBalance &balance,
                                          qint64 owed,
                                          std::shared_ptr<BookingsRepository> repository,
                                          const QString &club) {
  const std::function<void(DialogShell &)> build = [booking, balance, owed](DialogShell &shell) {
    buildCollectChoice(shell, booking, balance, owed);
  };
  runThen<QVariant>(
      booking.id, [hub = hub_.data(), build] { return showDialog(hub, build); },
      [this, repository, club, booking, owed](const QVariant &answer) {
        const QString method = answer.toString();
        // Going back carries an invalid QVariant, so the method is empty and nothing is collected.
        if (method.isEmpty()) {
          return;
        }
        run(booking.id, [repository, club, booking, owed, method]() -> QCoro::Task<Outcome> {
          // The amount is not sent, just the method. `owed` is used after the await and lives in
          // the lambda's captures, not in the coroutine's frame, so the lambda has to be kept
          // until the task ends.
          co_await repository->collectBookingBalance(club, booking.id, method);
          co_return Outcome{true, QStringLiteral("Cobro de ") + formatArs(owed) +
                                      QStringLiteral(" registrado")};
        });
      });
}

// No club is read here, because the payment's id alone is what the request takes. A booking
// without a deposit payment has nothing to confirm.
void BookingsHubActions::confirmManualPayment(const BookingOut &booking) {
  if (!booking.depositPaymentId) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  const std::function<void(DialogShell &)> build = [booking](DialogShell &shell) {
    buildPaymentConfirmation(shell, booking);
  };
  runThen<QVariant>(
      booking.id, [hub = hub_.data(), build] { return showDialog(hub, build); },
      [this, repository, paymentId = *booking.depositPaymentId,
       bookingId = booking.id](const QVariant &answer) {
        if (!answer.toBool()) {
          return;
        }
        run(bookingId, [repository, paymentId]() -> QCoro::Task<Outcome> {
          co_await repository->confirmManualPayment(paymentId);
          co_return Outcome{true, QStringLiteral("Pago confirmado")};
        });
      });
}

void BookingsHubActions::invoiceDeposit(const BookingOut &booking) {
  // The flow gets the hub as a plain pointer, so a hub that is already gone has to be ruled out
  // before it starts.
  if (!booking.depositPaymentId || !hub_) {
    return;
  }
  // The flow shows its own dialogs and messages, minds its own anchor, and changes nothing the
  // hub shows.
  run(booking.id,
      [hub = hub_.data(), ref = &ref_,
       paymentId = *booking.depositPaymentId]() -> QCoro::Task<Outcome> {
        co_await showInvoicePaymentFlow(hub, *ref, paymentId);
        // The default outcome has no change and no message, so run() neither reloads the day nor
        // shows a snack bar.
        co_return Outcome{};
      });
}
