#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <cstddef>

// Every colour, size and duration the panel draws with. Screens and kit widgets name a role
// here instead of writing a value, so a change of look is made in this one file.
namespace theme {

namespace colors {
// Brand green: filled buttons, focus rings, selection, progress, highlighted navigation.
inline constexpr QRgb primary = 0xff1b7a3d;
// Text and icons drawn on the brand green.
inline constexpr QRgb onPrimary = 0xffffffff;
// Amber accent: pending-approval banner, warnings that are not errors.
inline constexpr QRgb secondary = 0xffffc107;
// Headlines, the app bar title and text drawn on the amber accent.
inline constexpr QRgb navy = 0xff0b2b5c;
// Body text on every surface.
inline constexpr QRgb onSurface = 0xff0b1b33;
// Labels, helper lines and small text.
inline constexpr QRgb secondaryText = 0xff4a6654;
// Field hints and unselected navigation items.
inline constexpr QRgb hint = 0xff8fa69b;
// Card and field borders, dividers and the track of progress bars.
inline constexpr QRgb outline = 0xffd7e3d7;
// Error texts, error borders and the confirm button of destructive dialogs.
inline constexpr QRgb error = 0xffdc2626;
// Text drawn on the error colour.
inline constexpr QRgb onError = 0xffffffff;
// Cards, fields, dialogs, the app bar and the navigation bars.
inline constexpr QRgb surface = 0xffffffff;
// Behind every page.
inline constexpr QRgb pageBackground = 0xfff5f8f5;
// Card shadows: navy at about 5 %.
inline constexpr QRgb cardShadow = 0x0d0b2b5c;
// Background of the transient message bar.
inline constexpr QRgb snackBarBackground = 0xff0b1b33;
// Action text on the transient message bar.
inline constexpr QRgb snackBarAction = 0xff7ed39b;
// Dim layer behind dialogs, sheets and the navigation drawer.
inline constexpr QRgb scrim = 0x660b1b33;
// Tint of the e-mail verification banner and other success bands.
inline constexpr QRgb successTint = 0xffe8f5ec;
// Tint of the pending-approval banner and other warning bands.
inline constexpr QRgb warningTint = 0xfffff6dc;
// Tint of error panels inside forms.
inline constexpr QRgb errorTint = 0xfffdecec;
} // namespace colors

// The colour of a role with another opacity (0 to 1): selection tints, disabled states.
inline QColor withAlpha(QRgb role, double opacity) {
  QColor c = QColor::fromRgba(role);
  c.setAlphaF(float(opacity));
  return c;
}
inline QColor color(QRgb role) {
  return QColor::fromRgba(role);
}

namespace spacing {
inline constexpr int xxs = 2;
inline constexpr int xs = 4;
inline constexpr int sm = 8;
inline constexpr int md = 12;
inline constexpr int lg = 16;
inline constexpr int xl = 20;
inline constexpr int xxl = 24;
inline constexpr int xxxl = 32;
} // namespace spacing

namespace radii {
inline constexpr int card = 16;
inline constexpr int sectionCard = 20;
inline constexpr int emptyStateCard = 24;
inline constexpr int button = 14;
inline constexpr int field = 14;
inline constexpr int listTile = 12;
inline constexpr int snackBar = 12;
inline constexpr int chip = 8;
inline constexpr int fab = 16;
inline constexpr int dialog = 24;
inline constexpr int sheet = 24;
// Segmented buttons and pills: larger than half of any height, so fully rounded.
inline constexpr int full = 100;
} // namespace radii

namespace sizes {
inline constexpr int buttonHeight = 52;
inline constexpr int compactButtonHeight = 40;
inline constexpr int fieldHeight = 56;
inline constexpr int bottomBarHeight = 68;
inline constexpr int sideNavigationWidth = 248;
inline constexpr int drawerWidth = 300;
inline constexpr int navigationIcon = 24;
inline constexpr int formMaxWidth = 720;
// The top bar of a page: its height, and the icon buttons at its ends.
inline constexpr int appBarHeight = 56;
inline constexpr int iconButton = 40;
inline constexpr int icon = 24;
inline constexpr int smallIcon = 20;
// The round action button that floats over a page's corner, and its icon.
inline constexpr int fab = 56;
inline constexpr int fabIcon = 24;
// The ring of a page or a section while its data loads; the ring inside a busy button.
inline constexpr int loadingRing = 40;
inline constexpr double loadingRingStroke = 4;
inline constexpr int buttonRing = 20;
// The error icon of the panel that stands in for a failed part of a page.
inline constexpr int errorIcon = 48;
} // namespace sizes

namespace durations {
inline constexpr int tapScale = 90;
inline constexpr int fieldLabel = 120;
inline constexpr int drawer = 220;
inline constexpr int sheet = 220;
// How long a transient message stays on screen unless its caller asks otherwise.
inline constexpr std::chrono::milliseconds snackBar{4000};
} // namespace durations

// The title of a page's top bar.
namespace appBar {
inline constexpr int titlePixelSize = 20;
inline constexpr int titleWeight = 700;
inline constexpr double titleLetterSpacing = -0.3;
} // namespace appBar

// The twelve text styles, by name of role.
enum class TextStyle {
  headlineLarge,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

// Sizes are logical pixels; weights are CSS weights (100 to 900).
struct TextStyleSpec {
  TextStyle style;
  const char *name;
  int pixelSize;
  int weight;
  QRgb color;
  double letterSpacing;
};

// In the order of the enumeration.
inline constexpr std::array<TextStyleSpec, 12> textStyles{{
    {TextStyle::headlineLarge, "headlineLarge", 28, 800, colors::navy, -0.5},
    {TextStyle::headlineMedium, "headlineMedium", 24, 700, colors::navy, -0.3},
    {TextStyle::headlineSmall, "headlineSmall", 20, 700, colors::navy, -0.2},
    {TextStyle::titleLarge, "titleLarge", 18, 700, colors::onSurface, 0},
    {TextStyle::titleMedium, "titleMedium", 16, 600, colors::onSurface, 0},
    {TextStyle::titleSmall, "titleSmall", 14, 600, colors::onSurface, 0},
    {TextStyle::bodyLarge, "bodyLarge", 16, 400, colors::onSurface, 0},
    {TextStyle::bodyMedium, "bodyMedium", 14, 400, colors::onSurface, 0},
    {TextStyle::bodySmall, "bodySmall", 12, 400, colors::secondaryText, 0},
    {TextStyle::labelLarge, "labelLarge", 14, 600, colors::onSurface, 0},
    {TextStyle::labelMedium, "labelMedium", 12, 500, colors::secondaryText, 0},
    {TextStyle::labelSmall, "labelSmall", 11, 500, colors::secondaryText, 0},
}};

constexpr const TextStyleSpec &spec(TextStyle style) {
  return textStyles[std::size_t(style)];
}

// The font of a text style, in the panel's family (the default family where Inter is missing),
// for widgets that paint their own text.
QFont font(TextStyle style);

// The kinds of button the style sheet knows: the theme's three, the error-coloured filled
// button of destructive confirmations, a green-tinted one and the round icon-only button.
enum class ButtonKind { filled, outlined, text, danger, tonal, icon };

// The value of the `kind` property that selects the kind's look.
const char *buttonKindName(ButtonKind kind);

inline constexpr const char *fontFamily = "Inter";
inline constexpr const char *iconFontFamily = "Material Icons";

} // namespace theme
