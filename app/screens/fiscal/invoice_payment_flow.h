#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;
class WidgetRef;

// Asks whom the invoice of a collected payment is for (a final consumer, or a CUIT or DNI
// through the recipient dialog), asks the service to issue it and tells the outcome in the
// message bar of the calling screen. Nothing happens without a selected club; once the
// calling screen is gone the flow stops without a word. It invalidates nothing: the calling
// screen refreshes what it shows.
QCoro::Task<> showInvoicePaymentFlow(QWidget *context, WidgetRef &ref, QString paymentId);

// What the flow shows for the document the service answered with.
QString invoiceOutcomeText(const QString &status, const QString &numberLabel);
