#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// A yes/no question of the price pages: the title, the message, "Cancelar" and a filled
// confirm button. True only for the confirm button; "Cancelar", Escape or a click outside
// answer false.
QCoro::Task<bool> askPricingQuestion(QWidget *parent, const QString &title, const QString &message,
                                     const QString &confirmLabel);
