/*
 * Shows what a hall booking costs, what was paid and what is owed, and waits for the person to
 * pick a payment method. Each button carries a value that becomes the dialog's answer; the
 * coroutine suspends until the dialog ends and turns that answer into the method's text or
 * nothing. It records no payment itself: the caller does that with the result.
 */
#include "screens/event_halls/collect_balance_dialog.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "screens/event_halls/hall_booking_rules.h"
#include "widgets/dialog_shell.h"

#include <QLabel>

#include <functional>

QCoro::Task<std::optional<QString>> askCollectMethod(QWidget *anchor, EventHallBookingOut booking,
                                                     EventHallBalance balance) {
  const std::function<void(DialogShell &)> build = [booking, balance](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("collectBalanceDialog"));
    dialog.setTitle(QStringLiteral("Cobrar saldo del evento"));
    dialog.addMessage(booking.hallName + QStringLiteral(" · ") + hallCustomerName(booking));
    dialog.addMessage(QStringLiteral("Total del evento: ") + formatArs(balance.totalCents));
    // The paid line is left out when nothing was paid: 0 cents skips it, 1 cent shows it.
    if (balance.paidCents >= 1) {
      dialog.addMessage(QStringLiteral("Ya cobrado: ") + formatArs(balance.paidCents));
    }
    QLabel *owed =
        dialog.addMessage(QStringLiteral("Saldo a cobrar: ") + formatArs(balance.balanceCents));
    owed->setObjectName(QStringLiteral("balanceOwedLabel"));
    setTextStyle(owed, theme::TextStyle::titleSmall);
    QLabel *small = dialog.addMessage(QStringLiteral(
        "Se registra como cobrado en el mostrador y se factura según la configuración del club."));
    setTextStyle(small, theme::TextStyle::bodySmall);
    // A default QVariant is invalid, so going back ends in std::nullopt below, while the other two
    // buttons carry a text.
    dialog.addButton(QStringLiteral("Volver"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("backButton"));
    dialog.addButton(QStringLiteral("Por transferencia"), MaterialButton::Kind::outlined,
                     QStringLiteral("transfer"), QStringLiteral("transferButton"));
    dialog.addButton(QStringLiteral("En efectivo"), MaterialButton::Kind::filled,
                     QStringLiteral("cash"), QStringLiteral("cashButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant answer = co_await std::move(dialog);
  if (!answer.isValid()) {
    co_return std::nullopt;
  }
  co_return answer.toString();
}
