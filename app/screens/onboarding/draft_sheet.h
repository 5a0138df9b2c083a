#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

// Closes the sheet with a result.
using DraftSheetFinish = std::function<void(const QVariant &)>;

// Opens a titled sheet over the window of `anchor` around the content that `build` makes, which
// scrolls when the window is too short for it; the result handed to the finish call, or an
// empty value when the sheet is dismissed.
QCoro::Task<QVariant> showDraftSheet(QWidget *anchor, QString title,
                                     std::function<QWidget *(const DraftSheetFinish &)> build);
