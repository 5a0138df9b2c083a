#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

// Icons come from the Material Icons font and are looked up by their Material name
// ("lock", "visibility_off").

// Registers the icon font with the application when the system does not already offer it.
// Safe to call more than once.
void loadMaterialIconFont();

// The codepoint of a named icon, or 0 for a name the panel does not know.
char32_t materialIconCodepoint(const QString &name);

// The one-character text that draws the icon in the icon font (empty for an unknown name).
QString materialIconText(const QString &name);

// The icon font at a pixel size.
QFont materialIconFont(int pixelSize);

// A QIcon drawn from the font, in the given colour (default: body text colour), with a hint
// colour variant for the disabled state.
QIcon materialIcon(const QString &name, const QColor &color = QColor());
