#pragma once

#include "widgets/material_button.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// A question before a change of a tab's status: the title, the message, "Cancelar" and the
// confirm button of `kind`. True only for the confirm button.
QCoro::Task<bool> confirmTabAction(QWidget *anchor, QString title, QString message,
                                   QString confirmLabel, MaterialButton::Kind kind);
