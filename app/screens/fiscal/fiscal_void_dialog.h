#pragma once

#include "models/fiscal_records.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// "Anular comprobante": how much of the document a credit note gives back, the whole total
// offered first. The amount is read as it is typed, in Argentine notation, and the dialog says
// what it read ("Se acreditan $ 1.500,00"), so that "1.500" cannot pass for a peso and a half;
// "Anular" takes only an amount from one cent to the total and otherwise says why and stays.
// Completes with the cents to credit, or nothing when the person went back.
QCoro::Task<std::optional<qint64>> askVoidAmount(QWidget *anchor, FiscalDocumentOut document);
