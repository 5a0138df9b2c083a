#pragma once

#include "screens/tournaments/stories/story_templates.h"

#include <QStringList>

// The story's colours from the club's brand colours, in the club's order: the first four that
// read as hexadecimal colours are primary, secondary, dark and light (the panel's greens and
// cream where the club has fewer), and muted mixes primary into light.
StoryPalette paletteFromBrandColors(const QStringList &brandColors);

// The colour a role is drawn in: the palette's, else the design's own.
QColor storyColorFor(const StoryPalette &palette, ColorRole role);

// "#RRGGBB", "RRGGBB" or "AARRGGBB", with or without "#"; none when it is no hexadecimal number.
std::optional<QColor> readBrandColor(const QString &text);
