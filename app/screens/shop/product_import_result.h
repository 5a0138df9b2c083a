#pragma once

#include "models/shop_records.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// "Se crearon 3 productos y 1 categorías.", the categories only when some were created.
QString importCreatedText(const BulkImportResult &result);
// "12 filas con problemas:" and the first five refused rows, one a line; empty without errors.
QString importProblemsTitle(const BulkImportResult &result);
QStringList importProblemLines(const BulkImportResult &result);

// The dialog that tells what the service created and what it refused: true when it was closed
// with "Listo", false when closed any other way.
QCoro::Task<bool> showImportResult(QWidget *anchor, BulkImportResult result);
