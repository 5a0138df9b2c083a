#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// Sizes and colours of the club's own settings pages (data, branding, payments) that the theme
// does not name.
namespace club_pages_style {
// The pages' widest, their padding included.
inline constexpr int pageMaxWidth = 860;
// The panel of the deposit settings and the asset previews' frame.
inline constexpr int panelRadius = 14;
// The red box of a deposit no online means can collect.
inline constexpr double warningFillOpacity = 0.08;
inline constexpr int warningRadius = 8;
inline constexpr QRgb success = theme::shades::live;
// The swatches of the palette: the panel, the colour block and the hex under it.
inline constexpr int swatchWidth = 64;
inline constexpr int swatchHeight = 80;
inline constexpr int swatchRadius = 12;
inline constexpr int swatchBlockRadius = 8;
inline constexpr int swatchPadding = 6;
// The colour editor's preview of the typed colour.
inline constexpr int editorPreviewHeight = 56;
// The logo's and icon's previews.
inline constexpr int assetPreviewSide = 128;
inline constexpr int assetPreviewRadius = 14;
inline constexpr int assetPlaceholderIcon = 48;
inline constexpr int assetBrokenIcon = 44;
} // namespace club_pages_style
