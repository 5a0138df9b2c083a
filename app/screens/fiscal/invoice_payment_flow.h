#pragma once

#include <QString>

// What the flow shows for the document the service answered with.
QString invoiceOutcomeText(const QString &status, const QString &numberLabel);
