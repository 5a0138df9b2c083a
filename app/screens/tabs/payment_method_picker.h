#pragma once

#include "screens/tabs/tab_detail_rules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// A sheet with the title in bold and one line per method; the chosen method's key, or nothing
// when the sheet is dismissed.
QCoro::Task<std::optional<QString>> pickPaymentMethod(QWidget *anchor, QString title,
                                                      QList<PaymentMethod> methods);
