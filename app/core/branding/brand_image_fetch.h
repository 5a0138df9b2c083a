#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// The bytes of a club's image at the address the service gave, fetched without the session's
// token; none when it cannot be fetched in time.
QCoro::Task<std::optional<QByteArray>>
fetchBrandImage(QString url, std::chrono::milliseconds limit = std::chrono::seconds(15));
