#pragma once

#include "widgets/async_content.h"

#include <QString>

// The faces of the bookings views, with the hub's words for a failed load. `emptyIcon` and
// `emptyTitle` are what a view shows when nothing is left to show.
AsyncContentFaces bookingsFaces(const QString &emptyIcon = QString(),
                                const QString &emptyTitle = QString());

// `content` inside its faces, with the hub's retry button.
AsyncContent *bookingsContent(QWidget *content, const AsyncContentFaces &faces,
                              QWidget *parent = nullptr);
