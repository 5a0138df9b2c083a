#include "screens/bookings/bookings_hub_actions.h"

#include "core/format/money_format.h"
#include "core/state/widget_ref.h"
#include "core/theme/app_theme.h"
#include "providers/booking_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/bookings/widgets/booking_reschedule_dialog.h"
#include "screens/fiscal/invoice_payment_flow.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString occurrenceChoice = QStringLiteral("occurrence");
const QString seriesChoice = QStringLiteral("series");

// An action goes on after a dialog only while the hub is still on screen.
bool stillShown(const QPointer<QWidget> &hub) {
  return hub && hub->isVisible();
}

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
  addLine(shell, QStringLiteral("Precio del turno: ") + formatArs(balance.totalCents.value_or(0)),
          theme::TextStyle::bodyMedium, QStringLiteral("collectPriceLabel"));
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
  shell.addButton(QStringLiteral("Por transferencia"), MaterialButton::Kind::outlined,
                  QStringLiteral("transfer"), QStringLiteral("transferButton"));
  shell.addButton(QStringLiteral("En efectivo"), MaterialButton::Kind::filled,
                  QStringLiteral("cash"), QStringLiteral("cashButton"));
}

void buildPaymentConfirmation(DialogShell &shell, const BookingOut &booking) {
  const QString noun = booking.depositPaymentMethod == u"transfer"
                           ? QStringLiteral("la transferencia")
                           : QStringLiteral("el pago");
  shell.setTitle(QStringLiteral("Confirmar pago recibido"));
  shell.addMessage(QStringLiteral("¿Confirmás que recibiste ") + noun + QStringLiteral(" de ") +
                   booking.displayName() + QStringLiteral("? Se marcará como pagado."));
  shell.addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, false,
                  QStringLiteral("backButton"));
  shell.addButton(QStringLiteral("Confirmar"), MaterialButton::Kind::filled, true,
                  QStringLiteral("confirmButton"));
}

} // namespace

BookingsHubActions::BookingsHubActions(QWidget *hub, WidgetRef &ref,
                                       std::function<void()> onChanged)
    : QObject(hub), hub_(hub), ref_(ref), onChanged_(std::move(onChanged)) {
}

bool BookingsHubActions::canReschedule(const BookingOut &booking) {
  return booking.status == u"booked" && !booking.isFixedSlot && !booking.tournamentId;
}

bool BookingsHubActions::isBusy(const QString &bookingId) const {
  const auto found = busy_.find(bookingId);
  return found != busy_.end() && found->second.isBusy();
}

std::optional<QString> BookingsHubActions::clubId() const {
  return ref_.read(selectedClubIdProvider);
}

void BookingsHubActions::run(const QString &bookingId, Start start) {
  const bool started = runAction(
      this, busy_[bookingId], std::move(start),
      [this, bookingId](const Outcome &outcome) {
        emit busyChanged(bookingId);
        if (outcome.changed) {
          onChanged_();
        }
        if (!outcome.message.isEmpty() && stillShown(hub_)) {
          showSnackBar(hub_, outcome.message);
        }
      },
      [this, bookingId](const ActionFailure &failure) {
        emit busyChanged(bookingId);
        if (stillShown(hub_)) {
          showSnackBar(hub_, QStringLiteral("Error: ") + failure.message);
        }
      });
  if (started) {
    emit busyChanged(bookingId);
  }
}

void BookingsHubActions::cancel(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  if (!selected) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  QPointer<QWidget> hub = hub_;
  if (!booking.isFixedSlot || !booking.fixedSlotId) {
    run(booking.id, [hub, repository, club = *selected, booking]() -> QCoro::Task<Outcome> {
      const QString title = QStringLiteral("Cancelar reserva");
      const QString message =
          QStringLiteral("¿Cancelar la reserva de ") + booking.displayName() +
          QStringLiteral("?\n\nEl cliente recibirá la notificación. Si la política del club lo "
                         "permite, se devuelve la seña.");
      const bool confirmed = co_await confirmDestructive(hub, title, message, title);
      if (!confirmed || !stillShown(hub)) {
        co_return Outcome{};
      }
      co_await repository->cancelBooking(club, booking.id);
      co_return Outcome{true, QStringLiteral("Reserva cancelada")};
    });
    return;
  }
  run(booking.id, [hub, repository, club = *selected, booking]() -> QCoro::Task<Outcome> {
    const std::function<void(DialogShell &)> build = [booking](DialogShell &shell) {
      buildFixedSlotChoice(shell, booking);
    };
    QCoro::Task<QVariant> asking = showDialog(hub, build);
    const QString choice = (co_await std::move(asking)).toString();
    if (choice.isEmpty() || !stillShown(hub)) {
      co_return Outcome{};
    }
    const QString fixedSlotId = *booking.fixedSlotId;
    if (choice == seriesChoice) {
      co_await repository->cancelFixedSlot(club, fixedSlotId);
      co_return Outcome{true, QStringLiteral("Turno fijo dado de baja")};
    }
    co_await repository->cancelFixedSlotOccurrence(club, fixedSlotId, booking.startsAt);
    co_return Outcome{true, QStringLiteral("Semana cancelada")};
  });
}

void BookingsHubActions::reschedule(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  if (!selected || !canReschedule(booking)) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  QPointer<QWidget> hub = hub_;
  run(booking.id, [hub, repository, club = *selected, booking]() -> QCoro::Task<Outcome> {
    const std::optional<BookingRescheduleResult> moved =
        co_await askBookingReschedule(hub, booking);
    if (!moved || !stillShown(hub)) {
      co_return Outcome{};
    }
    co_await repository->rescheduleBooking(club, booking.id, moved->startsAt, moved->endsAt);
    co_return Outcome{true, QStringLiteral("Reserva reprogramada")};
  });
}

void BookingsHubActions::collectBalance(const BookingOut &booking) {
  const std::optional<QString> selected = clubId();
  if (!selected) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  QPointer<QWidget> hub = hub_;
  run(booking.id, [hub, repository, club = *selected, booking]() -> QCoro::Task<Outcome> {
    const BookingBalance balance = co_await repository->getBookingBalance(club, booking.id);
    if (!balance.totalCents) {
      co_return Outcome{false, QStringLiteral("La cancha no tiene precio configurado: cargá "
                                              "precios para cobrar el saldo.")};
    }
    const qint64 owed = balance.balanceCents.value_or(0);
    if (owed <= 0) {
      co_return Outcome{false, QStringLiteral("La reserva ya está cobrada por completo.")};
    }
    const std::function<void(DialogShell &)> build = [booking, balance, owed](DialogShell &shell) {
      buildCollectChoice(shell, booking, balance, owed);
    };
    QCoro::Task<QVariant> asking = showDialog(hub, build);
    const QString method = (co_await std::move(asking)).toString();
    if (method.isEmpty() || !stillShown(hub)) {
      co_return Outcome{};
    }
    co_await repository->collectBookingBalance(club, booking.id, method);
    co_return Outcome{true, QStringLiteral("Cobro de ") + formatArs(owed) +
                                QStringLiteral(" registrado")};
  });
}

void BookingsHubActions::confirmManualPayment(const BookingOut &booking) {
  if (!booking.depositPaymentId) {
    return;
  }
  const auto repository = ref_.read(bookingsRepositoryProvider);
  QPointer<QWidget> hub = hub_;
  run(booking.id, [hub, repository, booking]() -> QCoro::Task<Outcome> {
    const std::function<void(DialogShell &)> build = [booking](DialogShell &shell) {
      buildPaymentConfirmation(shell, booking);
    };
    QCoro::Task<QVariant> asking = showDialog(hub, build);
    const bool confirmed = (co_await std::move(asking)).toBool();
    if (!confirmed || !stillShown(hub)) {
      co_return Outcome{};
    }
    co_await repository->confirmManualPayment(*booking.depositPaymentId);
    co_return Outcome{true, QStringLiteral("Pago confirmado")};
  });
}

void BookingsHubActions::invoiceDeposit(const BookingOut &booking) {
  if (!booking.depositPaymentId || !hub_) {
    return;
  }
  // The flow shows its own dialogs and messages and changes nothing the hub shows.
  QPointer<QWidget> hub = hub_;
  WidgetRef *ref = &ref_;
  const QString paymentId = *booking.depositPaymentId;
  run(booking.id, [hub, ref, paymentId]() -> QCoro::Task<Outcome> {
    if (hub) {
      co_await showInvoicePaymentFlow(hub, *ref, paymentId);
    }
    co_return Outcome{};
  });
}
