/*
 * Invoices one collected payment: it asks whom the invoice is for, builds the request body from
 * the answer, sends it and shows the outcome in the message bar. `runInvoiceFlow` assembles these
 * steps once and hands them to a runner supplied by the caller. The two public entry points differ
 * only in that runner: one can be awaited, the other runs under the caller's busy flag. An empty
 * optional from either question stands for a cancelled flow.
 */
#include "screens/fiscal/invoice_payment_flow.h"

#include "core/errors/error_message.h"
#include "core/state/widget_ref.h"
#include "core/ui/ask_then_act.h"
#include "models/fiscal_records.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/fiscal_write_effects.h"
#include "screens/fiscal/fiscal_routes.h"
#include "widgets/dialog_shell.h"
#include "widgets/receptor_dialog.h"
#include "widgets/snack_bar.h"

#include <QJsonObject>

#include <optional>

namespace {

// A payment's invoice is not among the documents the page that started it shows: the person
// is sent to look for it there.
const QString invoiceMayHaveBeenIssued =
    QStringLiteral("Puede que la factura se haya emitido: revisá Comprobantes antes de volver a "
                   "intentarlo.");

// These travel as the results of the dialog's buttons and come back as text to `invoiceBodyFor`.
// They are internal marks and are not sent to the service.
const QString finalConsumerChoice = QStringLiteral("consumidorFinal");
const QString receptorChoice = QStringLiteral("receptor");

// Who the invoice goes to, or nothing when the person cancelled.
QCoro::Task<std::optional<QString>> askInvoiceChoice(QWidget *anchor) {
  QCoro::Task<QVariant> asking = showDialog(anchor, [](DialogShell &shell) {
    shell.setObjectName(QStringLiteral("invoiceChoiceDialog"));
    shell.setTitle(QStringLiteral("Facturar este cobro"));
    shell.addMessage(QStringLiteral("¿A nombre de quién sale la factura?"));
    shell.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                    QStringLiteral("cancelButton"));
    shell.addButton(QStringLiteral("Consumidor final"), MaterialButton::Kind::outlined,
                    finalConsumerChoice, QStringLiteral("finalConsumerButton"));
    shell.addButton(QStringLiteral("Con CUIT/DNI"), MaterialButton::Kind::filled, receptorChoice,
                    QStringLiteral("withReceptorButton"));
  });
  // Named tasks: GCC 12 destroys the temporaries of a co_await twice.
  const QVariant choice = co_await std::move(asking);
  // The cancel button carries an empty `QVariant`, so an invalid result means that nobody was
  // chosen.
  if (!choice.isValid()) {
    co_return std::nullopt;
  }
  co_return choice.toString();
}

// What the invoice request sends for the choice: the recipient's data is asked over the same
// page, or nothing when the person cancelled it.
QCoro::Task<std::optional<QJsonObject>> invoiceBodyFor(QWidget *anchor, QString choice) {
  // Only the recipient choice opens a second dialog; any other value is invoiced to a final
  // consumer.
  if (choice != receptorChoice) {
    co_return QJsonObject{{QStringLiteral("consumidor_final"), true}};
  }
  QCoro::Task<std::optional<ReceptorData>> askingReceptor =
      ReceptorDialog::ask(anchor, QStringLiteral("Datos del cliente"));
  const std::optional<ReceptorData> receptor = co_await std::move(askingReceptor);
  // Cancelling the recipient's data cancels the invoice; it does not fall back to a final
  // consumer.
  if (!receptor) {
    co_return std::nullopt;
  }
  co_return receptor->toJson();
}

} // namespace

// Only "authorized" is told as issued, with its number. Every other status gets the queued
// message, which leaves the number out, so an empty label does no harm there.
QString invoiceOutcomeText(const QString &status, const QString &numberLabel) {
  if (status == QLatin1String("authorized")) {
    return QStringLiteral("Factura ") + numberLabel + QStringLiteral(" ya emitida");
  }
  return QStringLiteral("Factura encolada: se emite en unos segundos");
}

namespace {

// The flow's question, request, effects and messages, handed to the way it runs; false without
// a selected club (nothing asked).
template <class Run>
bool runInvoiceFlow(QWidget *context, WidgetRef &ref, QString paymentId, Run run) {
  // `run` is called at most once and before this function returns, which lets the callers' lambdas
  // capture their locals by reference. It receives the question, the request, the effects, the
  // success message and the failure message, in that order; both callers rely on it.
  const std::optional<QString> clubId = ref.read(selectedClubIdProvider);
  if (!clubId) {
    return false;
  }
  // The request holds its own share of the repository and copies of the ids, so sending it needs
  // neither `ref` nor the calling screen.
  const std::shared_ptr<ClubsRepository> repository = ref.read(clubsRepositoryProvider);
  run(
      askInTurn(askInvoiceChoice, invoiceBodyFor),
      [repository, clubId = *clubId, paymentId](const QJsonObject &body) {
        return repository->invoicePayment(clubId, paymentId, body);
      },
      fiscalDocumentEffects<FiscalDocumentOut>(WeakContainer(ref.container()), std::nullopt),
      [context](const FiscalDocumentOut &document) {
        // A document without a number yet passes an empty label.
        showSnackBar(context,
                     invoiceOutcomeText(document.status, document.numeroLabel.value_or(QString())));
      },
      [context](const ActionFailure &failure) {
        // A lost answer gets its own text, because repeating the request could invoice the same
        // payment twice. Other failures show what the error says.
        showSnackBar(context,
                     failure.mayHaveBeenTaken
                         ? invoiceMayHaveBeenIssued
                         : extractErrorMessage(failure.error,
                                               {.detail = FailureWording::Detail::nonEmptyText}));
      });
  return true;
}

} // namespace

QCoro::Task<> showInvoicePaymentFlow(QWidget *context, WidgetRef &ref, QString paymentId) {
  // The runner can't await, so it stores the task here and the wait happens below. It stays empty
  // when there is no selected club, and the coroutine then ends without showing anything.
  std::optional<QCoro::Task<>> flow;
  runInvoiceFlow(context, ref, std::move(paymentId),
                 [context, &flow](auto ask, auto act, auto effects, auto done, auto failed) {
                   flow.emplace(askThenActTask(context, std::move(ask), std::move(act),
                                               std::move(effects), std::move(done),
                                               std::move(failed)));
                 });
  if (flow) {
    co_await std::move(*flow);
  }
}

void startInvoicePaymentFlow(QWidget *context, WidgetRef &ref, ActionBusy &busy,
                             QString paymentId) {
  // Nothing is awaited here: `askThenAct` is started with the caller's flag. That flag belongs to
  // the caller and is passed by reference, not copied.
  runInvoiceFlow(context, ref, std::move(paymentId),
                 [context, &busy](auto ask, auto act, auto effects, auto done, auto failed) {
                   askThenAct(context, busy, std::move(ask), std::move(act), std::move(effects),
                              std::move(done), std::move(failed));
                 });
}
