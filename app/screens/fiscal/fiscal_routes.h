#pragma once

#include "core/router/route.h"

#include <QCoroTask>
#include <QString>

#include <vector>

class ActionBusy;
class QWidget;
class WidgetRef;

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// Electronic invoicing settings.
QString fiscalConfig();
// The fiscal documents.
QString fiscalDocuments();
} // namespace routes

// The fiscal documents, below the settings hub.
std::vector<Route> fiscalDocumentRoutes();

// Asks whom the invoice of a collected payment is for (a final consumer, or a CUIT or DNI
// through the recipient dialog), asks the service to issue it and tells the outcome in the
// message bar of the calling screen. Nothing happens without a selected club; once the
// calling screen is gone the flow stops without a word. The documents load again once it
// issued one; an invoice whose answer was lost is told as maybe issued, never offered as failed.
// The calling screen refreshes what it shows.
QCoro::Task<> showInvoicePaymentFlow(QWidget *context, WidgetRef &ref, QString paymentId);
// The same under the calling screen's flag: a second click while the flow runs starts nothing.
void startInvoicePaymentFlow(QWidget *context, WidgetRef &ref, ActionBusy &busy, QString paymentId);
