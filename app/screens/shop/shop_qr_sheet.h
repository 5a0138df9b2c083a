#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// The QR code of the club's shop in the players' app, for the staff to print and stick on the
// bar, the tables or the courts, with its link to copy. Ends when the dialog closes.
QCoro::Task<> showStoreQrSheet(QWidget *anchor, QString clubId);
