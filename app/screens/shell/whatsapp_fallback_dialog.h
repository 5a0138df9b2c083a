#pragma once

#include <QCoroTask>
#include <QUrl>

class QWidget;

// Shown when no way of opening WhatsApp worked: the link to copy into WhatsApp by hand, and
// "Cerrar". Completes once the dialog is closed.
QCoro::Task<> showWhatsappFallback(QWidget *anchor, QUrl link);
