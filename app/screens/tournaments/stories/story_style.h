#pragma once

#include <QColor>

// The story pieces' own measures, in logical pixels.
namespace story_style {

// The card: the empty placeholder and the story's thumbnail, both 9:16.
inline constexpr int placeholderWidth = 72;
inline constexpr int placeholderHeight = 128;
inline constexpr int thumbnailWidth = 90;
inline constexpr int thumbnailHeight = 160;
inline constexpr int thumbnailRadius = 12;
// Buttons beside the picture, not across the whole card.
inline constexpr int actionsMaxWidth = 280;

// The category slider.
inline constexpr int sliderSideRoom = 24;
inline constexpr int sliderLabelRoom = 22;
inline constexpr int sliderTrackHeight = 4;
inline constexpr int sliderHandleRadius = 10;
inline constexpr int sliderLabelPixelSize = 12;

// The background sheet's tiles.
inline constexpr int tileSpacing = 10;
inline constexpr int tileRadius = 12;
inline constexpr int tileCaptionHeight = 28;
inline constexpr int tileCaptionPixelSize = 12;
inline constexpr QRgb tileCaptionStrip = 0x96000000;

// The template page's preview.
inline constexpr int previewMaxWidth = 360;
inline constexpr int previewSideRoom = 24;
inline constexpr double previewRadius = 20;

} // namespace story_style
