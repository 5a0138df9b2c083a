#pragma once

#include "core/ui/load_sequencer.h"

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <functional>

// Fetches an image at an address the service gave through `fetchShownMedia`, decodes it on a
// worker thread (a large photo takes the UI thread tens of milliseconds) and hands it, null when
// it could not be fetched or read, to `apply` only while the ticket is current: the widget that
// began it lives and began no newer fetch.
QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(QImage)> apply);
