#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// The shop's question before it deletes: the message alone, "Cancelar" and "Aceptar". True
// only for "Aceptar"; closing the dialog any other way is a no.
QCoro::Task<bool> confirmShop(QWidget *anchor, QString message);
