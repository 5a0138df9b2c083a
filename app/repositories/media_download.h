#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// A picture at an address the service gave (a hall's photo): a plain request, without the
// panel's token, held to the document fetch's rules on scheme and size.
QCoro::Task<QByteArray> downloadMedia(QString url);
