#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <optional>

// A colour the quantiser found in an image and how many pixels it stands for.
struct PaletteSwatch {
  QRgb color = 0;
  int population = 0;

  friend bool operator==(const PaletteSwatch &, const PaletteSwatch &) = default;
};

// The palette of an image: its colours by population, largest first, and the six named
// swatches chosen among them (each may be missing).
struct ImagePalette {
  std::optional<PaletteSwatch> vibrant;
  std::optional<PaletteSwatch> darkVibrant;
  std::optional<PaletteSwatch> lightVibrant;
  std::optional<PaletteSwatch> muted;
  std::optional<PaletteSwatch> darkMuted;
  std::optional<PaletteSwatch> lightMuted;
  QList<PaletteSwatch> colors;
};

// Quantises the image to at most `maxColors` colours by median cut and picks the named
// swatches. Pixels that are mostly transparent are left out: a logo's see-through background
// is not one of its colours. An image without an opaque pixel gives an empty palette.
ImagePalette paletteOf(const QImage &image, int maxColors = 8);
