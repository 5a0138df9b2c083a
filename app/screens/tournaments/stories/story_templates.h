#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The built-in story designs: an SVG artwork on a 1080 by 1920 canvas whose brand colours are
// placeholders ("{{primary}}"), and the rectangles where the tournament's texts are written.

// Listed in the order the placeholders are filled.
enum class ColorRole { primary, secondary, dark, light, muted };

// A role's name is also its placeholder's word.
QString colorRoleName(ColorRole role);

using StoryPalette = QMap<ColorRole, QColor>;

// All lengths in canvas units.
struct TextZone {
  enum class Align { left, center };

  QString key;
  // The field's label in the text editor.
  QString label;
  // Drawn when the texts have no entry for the key.
  QString sampleText;
  double x = 0;
  double y = 0;
  // The text wraps at the width; the height only bounds the font fitting.
  double width = 0;
  double height = 0;
  double fontSize = 0;
  double minFontSize = 0;
  int fontWeight = 400;
  ColorRole role = ColorRole::light;
  bool uppercase = false;
  Align align = Align::left;
  double letterSpacing = 0;
};

struct StoryTemplate {
  QString id;
  QString name;
  QString svg;
  QList<TextZone> zones;
  bool allowsBackground = false;
  // The photo shown until another is chosen, as a path under the program's assets
  // ("assets/story_backgrounds/night_court.jpg"); see storyAssetResource.
  std::optional<QString> defaultBackgroundAsset;

  // The artwork with the palette's colours in place of the placeholders, as #RRGGBB (alpha is
  // left out); a role the palette lacks keeps its placeholders.
  QString svgWithColors(const StoryPalette &palette) const;
};

// Where an asset path of the catalogue is found among the program's resources.
QString storyAssetResource(const QString &assetPath);

// The catalogue, in the order the picker offers it; built at first use.
const QList<StoryTemplate> &kStoryTemplates();
