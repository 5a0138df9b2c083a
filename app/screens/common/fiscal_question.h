#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// A yes/no question of the invoicing pages before something is issued at the tax agency: the
// title, the message (line breaks kept), the button that answers no and a filled confirm
// button. True only for the confirm button; the no button, Escape or a click outside answer
// false.
struct FiscalQuestion {
  QString objectName;
  QString title;
  QString message;
  QString declineLabel;
  QString confirmLabel;
};
QCoro::Task<bool> askFiscalQuestion(QWidget *anchor, FiscalQuestion question);
