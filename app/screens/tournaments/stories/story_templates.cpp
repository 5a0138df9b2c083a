/*
 * Holds the story designs as data: each has an SVG artwork with colour placeholders and a list of
 * text zones placed on the 1080 by 1920 canvas. The tables are written as compact rows, which
 * zonesOf() turns into TextZone values, and the artwork is read from the application's resources.
 * All of this happens once, at the first call of kStoryTemplates(), which then keeps returning the
 * same list. Colours are not part of it: svgWithColors() fills them into a copy of the artwork for
 * each drawing.
 */
#include "screens/tournaments/stories/story_templates.h"

#include <QFile>

namespace {

using A = TextZone::Align;
using R = ColorRole;

// One line of a design's table, filled by position, so the order of the fields is part of every
// row below. In bold_lime's title, 60, 460, 960, 220, 160, 80, 900 means x 60, y 460, 960 wide,
// 220 high, size 160 down to 80, weight 900. Two numbers swapped by mistake would still compile.
struct ZoneRow {
  // Looks up the text to show; a key with no entry in the texts shows the row's sample. Defaults,
  // typed texts and the club's name and city all meet the zones through this string.
  const char *key;
  const char *label;
  const char *sample;
  // In canvas units, with x and y as the top left corner. `size` is where the search for a fitting
  // size starts and `min` is where it stops.
  double x, y, width, height, size, min;
  // Limited to 100 to 900 when the font is made.
  int weight;
  ColorRole role;
  // Applied to whatever text is shown, so a sample may be written in either case.
  bool caps;
  TextZone::Align align;
  // Extra canvas units between letters. It is not scaled down with the font size, so it weighs
  // more in a text that had to shrink; negative values pull the letters together.
  double spacing;
};

// Keeps the order of the rows, which is also the order in which paintStory() draws the zones. The
// strings go through fromUtf8() because labels and samples hold characters beyond ASCII, such as
// "Categoría" and "→".
QList<TextZone> zonesOf(std::initializer_list<ZoneRow> rows) {
  QList<TextZone> zones;
  for (const ZoneRow &row : rows) {
    zones << TextZone{.key = QString::fromUtf8(row.key),
                      .label = QString::fromUtf8(row.label),
                      .sampleText = QString::fromUtf8(row.sample),
                      .x = row.x,
                      .y = row.y,
                      .width = row.width,
                      .height = row.height,
                      .fontSize = row.size,
                      .minFontSize = row.min,
                      .fontWeight = row.weight,
                      .role = row.role,
                      .uppercase = row.caps,
                      .align = row.align,
                      .letterSpacing = row.spacing};
  }
  return zones;
}

// The design's id doubles as its file name: "editorial" is read from
// :/assets/story_templates/editorial.svg. The text is returned with its placeholders still in it.
QString artwork(const QString &id) {
  QFile file(storyAssetResource(QStringLiteral("assets/story_templates/%1.svg").arg(id)));
  if (!file.open(QIODevice::ReadOnly)) {
    // A build without its resources draws the texts on nothing rather than failing the page.
    return QString();
  }
  return QString::fromUtf8(file.readAll());
}

// A design's position here is its chip's id and the page's selected index, so the first one is
// what the page opens with. The ids also name the artwork files and are the keys under which the
// page stores chosen backgrounds, so each must be unique.
QList<StoryTemplate> buildCatalogue() {
  QList<StoryTemplate> catalogue;
  // The year's 260 is an upper bound that its own box does not allow: a line takes 1.05 times the
  // size, and 244 is the first step whose line (256.2) fits in 260. The categories, 200 high, have
  // room for a second line from size 94 down, as two lines then take 197.4.
  catalogue << StoryTemplate{.id = QStringLiteral("bold_lime"),
                             .name = QStringLiteral("Deportivo bold"),
                             .svg = artwork(QStringLiteral("bold_lime")),
                             .zones = zonesOf({
                                 {"club_name", "Nombre del club", "CLUB DE EJEMPLO", 270, 130, 760,
                                  60, 42, 24, 800, R::light, true, A::left, 1.5},
                                 {"club_location", "Ciudad", "Buenos Aires", 270, 190, 760, 40, 30,
                                  24, 400, R::muted, false, A::left, 0},
                                 {"tag", "Categoría del evento", "PADEL · DOBLES", 60, 380, 500, 50,
                                  32, 24, 700, R::secondary, true, A::left, 3},
                                 {"title", "Título", "TORNEO DE VERANO", 60, 460, 960, 220, 160, 80,
                                  900, R::light, true, A::left, -1},
                                 {"year", "Año / subtítulo", "2026", 60, 660, 960, 260, 260, 100,
                                  900, R::secondary, false, A::left, -2},
                                 {"dates_label", "Etiqueta fechas", "FECHAS", 60, 1050, 400, 36, 26,
                                  24, 700, R::muted, true, A::left, 3},
                                 {"dates", "Fechas", "15 al 17 de Febrero", 60, 1090, 960, 100, 76,
                                  40, 800, R::light, false, A::left, 0},
                                 {"cats_label", "Etiqueta categorías", "CATEGORÍAS", 60, 1330, 400,
                                  36, 26, 24, 700, R::muted, true, A::left, 3},
                                 {"categories", "Categorías", "4ta a 6ta", 60, 1370, 960, 200, 170,
                                  80, 900, R::secondary, false, A::left, 0},
                                 {"prize", "Premios", "$300.000 en premios", 60, 1620, 960, 80, 52,
                                  30, 600, R::light, false, A::left, 0},
                                 {"cta", "CTA", "INSCRIBITE EN LA APP", 60, 1780, 960, 70, 44, 28,
                                  800, R::secondary, true, A::left, 1},
                             }),
                             .allowsBackground = false,
                             .defaultBackgroundAsset = std::nullopt};
  // The labels here start at their minimum of 24, so the size search makes no trial and returns 24
  // at once. The centred call to action spans x 60 to 1020, which puts its middle at 540, the
  // centre of the canvas. The year comes out at 228 at most, where a line takes 239.4 of the 240
  // available.
  catalogue << StoryTemplate{.id = QStringLiteral("glass_card"),
                             .name = QStringLiteral("Glass premium"),
                             .svg = artwork(QStringLiteral("glass_card")),
                             .zones = zonesOf({
                                 {"club_name", "Nombre del club", "Club de Ejemplo", 240, 130, 760,
                                  60, 42, 24, 800, R::light, false, A::left, 0},
                                 {"club_location", "Ciudad", "Buenos Aires", 240, 190, 760, 40, 28,
                                  24, 400, R::muted, false, A::left, 0},
                                 {"tag", "Tag", "PADEL · DOBLES", 60, 400, 600, 50, 30, 24, 700,
                                  R::secondary, true, A::left, 3},
                                 {"title", "Título", "Torneo de Verano", 60, 480, 960, 220, 150, 80,
                                  900, R::light, false, A::left, 0},
                                 {"year", "Año", "2026", 60, 670, 960, 240, 240, 100, 900,
                                  R::secondary, false, A::left, -2},
                                 {"dates_label", "Etiqueta fechas", "FECHAS", 110, 1220, 400, 36,
                                  24, 24, 700, R::muted, true, A::left, 3},
                                 {"dates", "Fechas", "15 al 17 de Febrero", 110, 1260, 860, 70, 56,
                                  30, 600, R::light, false, A::left, 0},
                                 {"cats_label", "Etiqueta categorías", "CATEGORÍAS", 110, 1380, 400,
                                  36, 24, 24, 700, R::muted, true, A::left, 3},
                                 {"categories", "Categorías", "4ta a 6ta", 110, 1420, 860, 80, 64,
                                  30, 800, R::light, false, A::left, 0},
                                 {"mod_label", "Etiqueta modalidad", "MODALIDAD", 110, 1540, 400,
                                  36, 24, 24, 700, R::muted, true, A::left, 3},
                                 {"modality", "Modalidad", "Dobles", 110, 1580, 860, 70, 56, 30,
                                  600, R::light, false, A::left, 0},
                                 {"cta", "CTA", "INSCRIBITE  →", 60, 1815, 960, 60, 48, 28, 800,
                                  R::dark, true, A::center, 0},
                             }),
                             .allowsBackground = false,
                             .defaultBackgroundAsset = std::nullopt};
  // The title's sample has a forced break, so it needs two lines at any size. In a box 380 high
  // that rules out 200, where they take 420, and the first size that can fit is 180, where they
  // take 378. Lower down, labels and values share rows: a label's box ends at x 380 and its value
  // starts at 400, so widening one means moving the other.
  catalogue << StoryTemplate{
      .id = QStringLiteral("editorial"),
      .name = QStringLiteral("Editorial light"),
      .svg = artwork(QStringLiteral("editorial")),
      .zones = zonesOf({
          {"club_name", "Nombre del club", "Club de Ejemplo", 290, 150, 700, 60, 40, 24, 800,
           R::primary, false, A::left, 0},
          {"club_location", "Ciudad", "Buenos Aires", 290, 205, 700, 40, 28, 24, 500, R::muted,
           false, A::left, 0},
          {"eyebrow", "Eyebrow", "T O R N E O   D E   P Á D E L", 80, 580, 920, 40, 28, 24, 700,
           R::primary, false, A::left, 0},
          {"title", "Título", "Torneo de\nVerano", 80, 660, 920, 380, 200, 100, 900, R::dark, false,
           A::left, 0},
          {"year", "Año", "2026", 80, 1060, 920, 200, 180, 80, 900, R::primary, false, A::left, 0},
          {"dates_label", "Etiqueta fechas", "FECHAS", 80, 1340, 300, 30, 22, 24, 700, R::muted,
           true, A::left, 3},
          {"dates", "Fechas", "15 al 17 de Febrero", 400, 1335, 600, 50, 40, 24, 700, R::dark,
           false, A::left, 0},
          {"cats_label", "Etiqueta cat.", "CATEGORÍAS", 80, 1500, 300, 30, 22, 24, 700, R::muted,
           true, A::left, 3},
          {"categories", "Categorías", "4ta a 6ta", 400, 1495, 600, 50, 40, 24, 800, R::primary,
           false, A::left, 0},
          {"prize_label", "Etiqueta premios", "PREMIOS", 80, 1660, 300, 30, 22, 24, 700, R::muted,
           true, A::left, 3},
          {"prize", "Premios", "$300.000", 400, 1655, 600, 50, 40, 24, 700, R::dark, false, A::left,
           0},
          {"cta", "CTA", "Inscribite en la app", 80, 1770, 920, 50, 40, 24, 800, R::primary, false,
           A::left, 0},
      }),
      .allowsBackground = false,
      .defaultBackgroundAsset = std::nullopt};
  // The one design drawn over a photo, with a default that is used until the person chooses
  // something else for it. Dates and categories stand side by side, with boxes from 60 to 560 and
  // from 580 to 1020. Both are 50 high, which is a single line even at the minimum of 24, since
  // two would take 50.4; a longer text therefore ends in an ellipsis.
  catalogue << StoryTemplate{.id = QStringLiteral("photo_overlay"),
                             .name = QStringLiteral("Foto + overlay"),
                             .svg = artwork(QStringLiteral("photo_overlay")),
                             .zones = zonesOf({
                                 {"club_name", "Nombre del club", "CLUB DE EJEMPLO", 270, 130, 760,
                                  60, 42, 24, 800, R::light, true, A::left, 1.5},
                                 {"club_location", "Ciudad", "Buenos Aires", 270, 190, 760, 40, 30,
                                  24, 400, R::light, false, A::left, 0},
                                 {"tag", "Tag", "PADEL · DOBLES", 80, 392, 240, 45, 26, 24, 800,
                                  R::dark, true, A::left, 1},
                                 {"title", "Título", "TORNEO DE VERANO", 60, 1240, 960, 140, 100,
                                  60, 900, R::light, true, A::left, -1},
                                 {"year", "Año", "2026", 60, 1390, 960, 200, 180, 80, 900,
                                  R::secondary, false, A::left, 0},
                                 {"dates_label", "Etiqueta fechas", "FECHAS", 60, 1640, 300, 32, 22,
                                  24, 700, R::light, true, A::left, 3},
                                 {"dates", "Fechas", "15 al 17 de Febrero", 60, 1675, 500, 50, 38,
                                  24, 700, R::light, false, A::left, 0},
                                 {"cats_label", "Etiqueta cat.", "CATEGORÍAS", 580, 1640, 300, 32,
                                  22, 24, 700, R::light, true, A::left, 3},
                                 {"categories", "Categorías", "4ta a 6ta", 580, 1675, 440, 50, 38,
                                  24, 800, R::secondary, false, A::left, 0},
                                 {"cta", "CTA", "INSCRIBITE EN LA APP", 60, 1815, 960, 60, 44, 28,
                                  800, R::dark, true, A::center, 0},
                             }),
                             .allowsBackground = true,
                             .defaultBackgroundAsset =
                                 QStringLiteral("assets/story_backgrounds/night_court.jpg")};
  return catalogue;
}

} // namespace

// These names are the words inside the artwork's placeholders, so renaming one here means changing
// the SVG files as well.
QString colorRoleName(ColorRole role) {
  // There is no default case, so a compiler that checks switches over enums can point out a role
  // that was added without a name.
  switch (role) {
  case ColorRole::primary:
    return QStringLiteral("primary");
  case ColorRole::secondary:
    return QStringLiteral("secondary");
  case ColorRole::dark:
    return QStringLiteral("dark");
  case ColorRole::light:
    return QStringLiteral("light");
  case ColorRole::muted:
    return QStringLiteral("muted");
  }
  return QString();
}

// The ":/" prefix selects Qt's built-in resources, so paths are given without a leading slash. The
// background photos are resolved here too.
QString storyAssetResource(const QString &assetPath) {
  return QStringLiteral(":/") + assetPath;
}

QString StoryTemplate::svgWithColors(const StoryPalette &palette) const {
  // Works on a copy, so the catalogue's artwork keeps its placeholders and can be coloured again
  // for another club.
  QString filled = svg;
  // A new role has to be added to this list too, or its placeholder would stay in the artwork.
  for (const ColorRole role : {ColorRole::primary, ColorRole::secondary, ColorRole::dark,
                               ColorRole::light, ColorRole::muted}) {
    const auto colour = palette.constFind(role);
    // A role missing from the palette leaves its placeholder in the text as it is.
    if (colour == palette.constEnd()) {
      continue;
    }
    // Each channel is padded to two hex digits: red 10, green 200, blue 255 gives #0AC8FF, where
    // without the padding the red would be a lone A and the colour five digits long. Alpha is left
    // out.
    const QString hex = QStringLiteral("#%1%2%3")
                            .arg(colour->red(), 2, 16, QLatin1Char('0'))
                            .arg(colour->green(), 2, 16, QLatin1Char('0'))
                            .arg(colour->blue(), 2, 16, QLatin1Char('0'))
                            .toUpper();
    // Replaces every occurrence, so the artwork may use {{primary}} as often as it likes.
    filled.replace(QStringLiteral("{{") + colorRoleName(role) + QStringLiteral("}}"), hex);
  }
  return filled;
}

const QList<StoryTemplate> &kStoryTemplates() {
  // Built at the first call and never changed after it, so references to the list and to its
  // designs stay valid. The artwork files are not read again while the program runs.
  static const QList<StoryTemplate> catalogue = buildCatalogue();
  return catalogue;
}
