#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// A picture at an address the service gave (a hall's photo, a logo, a player's face): a plain
// request, without the panel's token, held to the document fetch's rules on scheme and size,
// and, where `within` is given, to that time for the whole answer.
QCoro::Task<QByteArray> downloadMedia(QString url,
                                      std::optional<std::chrono::milliseconds> within = {});
