#include "screens/fiscal/invoice_payment_flow.h"

#include "core/errors/error_message.h"
#include "core/state/widget_ref.h"
#include "models/fiscal_records.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/fiscal/fiscal_routes.h"
#include "widgets/dialog_shell.h"
#include "widgets/receptor_dialog.h"
#include "widgets/snack_bar.h"

#include <QJsonObject>
#include <QPointer>

#include <exception>
#include <optional>

namespace {

const QString finalConsumerChoice = QStringLiteral("consumidorFinal");
const QString receptorChoice = QStringLiteral("receptor");

} // namespace

QString invoiceOutcomeText(const QString &status, const QString &numberLabel) {
  if (status == QLatin1String("authorized")) {
    return QStringLiteral("Factura ") + numberLabel + QStringLiteral(" ya emitida");
  }
  return QStringLiteral("Factura encolada: se emite en unos segundos");
}

QCoro::Task<> showInvoicePaymentFlow(QWidget *context, WidgetRef &ref, QString paymentId) {
  const std::optional<QString> clubId = ref.read(selectedClubIdProvider);
  if (!clubId) {
    co_return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref.read(clubsRepositoryProvider);
  const QPointer<QWidget> guard(context);

  QCoro::Task<QVariant> asking = showDialog(context, [](DialogShell &shell) {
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
  if (!choice.isValid() || !stillShown(guard)) {
    co_return;
  }

  QJsonObject body;
  if (choice.toString() == receptorChoice) {
    QCoro::Task<std::optional<ReceptorData>> askingReceptor =
        ReceptorDialog::ask(context, QStringLiteral("Datos del cliente"));
    const std::optional<ReceptorData> receptor = co_await std::move(askingReceptor);
    if (!receptor || !stillShown(guard)) {
      co_return;
    }
    body = receptor->toJson();
  } else {
    body = QJsonObject{{QStringLiteral("consumidor_final"), true}};
  }

  std::optional<FiscalDocumentOut> document;
  std::exception_ptr failure;
  try {
    QCoro::Task<FiscalDocumentOut> issuing = repository->invoicePayment(*clubId, paymentId, body);
    document = co_await std::move(issuing);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!stillShown(guard)) {
    co_return;
  }
  if (failure) {
    showSnackBar(context,
                 extractErrorMessage(failure, {.detail = FailureWording::Detail::nonEmptyText}));
    co_return;
  }
  showSnackBar(context,
               invoiceOutcomeText(document->status, document->numeroLabel.value_or(QString())));
}
