#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>

// Fetches a file at an address the service handed out (a logo, a PDF) on a client of its own
// that carries no token and no session header, so that nothing of the session leaves for
// another host. Throws RequestFailure when the address is unusable, the answer is not a
// success, or the whole file has not arrived within `limit`.
QCoro::Task<QByteArray> fetchFileBytes(QString url, std::chrono::milliseconds limit);
