#pragma once

#include "core/ui/load_sequencer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// Fetches an image at an address the service gave through `fetchShownMedia`, and hands its
// bytes, or none when it could not be fetched, to `apply` only while the ticket is current: the
// widget that began it lives and began no newer fetch.
QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(std::optional<QByteArray>)> apply);
