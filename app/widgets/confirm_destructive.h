#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// The confirmation asked before deleting, cancelling or releasing something: the title, the
// message (line breaks kept), "Volver" and a red confirm button. True only for the confirm
// button; "Volver", Escape or a click outside answer false.
QCoro::Task<bool> confirmDestructive(QWidget *parent, const QString &title, const QString &message,
                                     const QString &confirmLabel);

// Lets a test answer the next confirmation without a dialog, and see what was asked.
namespace confirm_destructive_seam {
struct Request {
  QString title;
  QString message;
  QString confirmLabel;
};
void setNextAnswer(std::optional<bool> answer);
std::optional<Request> lastRequest();
void reset();
} // namespace confirm_destructive_seam
