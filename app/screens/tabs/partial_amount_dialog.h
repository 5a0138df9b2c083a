#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// "Pago a cuenta": the amount paid now towards a tab's balance, in cents; nothing when
// cancelled. An unreadable amount or one above the balance keeps the dialog open with its error.
QCoro::Task<std::optional<qint64>> askPartialAmount(QWidget *anchor, qint64 balanceCents,
                                                    QString currency);
