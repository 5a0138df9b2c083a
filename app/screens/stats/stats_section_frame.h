#pragma once

#include "widgets/async_content.h"

#include <QString>

class QWidget;

// The faces of one lower section of the statistics page: its small ring, its failure line with
// "Reintentar", each named after the section ("leaderboard" gives "leaderboardErrorFace").
AsyncContentFaces statsSectionFaces(const QString &name, const QString &failureTitle);

// Puts the section's heading (its icon and title) above its content, in the section.
void stackUnderTitle(QWidget *section, const QString &iconName, const QString &title,
                     AsyncContent *content);
