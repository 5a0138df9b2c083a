#include "core/branding/image_palette.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Colours are counted in 5 bits a channel, so that near-identical pixels (noise, compression)
// fall into one bin; each bin keeps the sum of its real colours, so that a flat colour comes
// out exactly as it went in.
constexpr int channelBits = 5;
constexpr int channelLevels = 1 << channelBits;
constexpr int minOpaqueAlpha = 128;

struct Bin {
  std::array<int, 3> key{}; // quantised red, green, blue
  qint64 sum[3]{};
  int population = 0;
};

struct Box {
  std::vector<const Bin *> bins;
  std::array<int, 3> low{};
  std::array<int, 3> high{};
  int population = 0;

  void fit() {
    low = {channelLevels, channelLevels, channelLevels};
    high = {-1, -1, -1};
    population = 0;
    for (const Bin *bin : bins) {
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min(low[c], bin->key[c]);
        high[c] = std::max(high[c], bin->key[c]);
      }
      population += bin->population;
    }
  }
  qint64 volume() const {
    return qint64(high[0] - low[0] + 1) * (high[1] - low[1] + 1) * (high[2] - low[2] + 1);
  }
  bool canSplit() const { return bins.size() > 1; }
  int longestChannel() const {
    int best = 0;
    for (int c = 1; c < 3; ++c) {
      if (high[c] - low[c] > high[best] - low[best]) {
        best = c;
      }
    }
    return best;
  }
  // Splits at the median pixel along the longest side; this box keeps the lower half.
  Box split() {
    const int channel = longestChannel();
    std::sort(bins.begin(), bins.end(),
              [channel](const Bin *a, const Bin *b) { return a->key[channel] < b->key[channel]; });
    // The lower part ends at the bin where half of the pixels are reached, and never takes
    // the last bin, so that neither part is empty.
    std::size_t cut = 0;
    int half = bins.front()->population;
    while (cut + 2 < bins.size() && half * 2 < population) {
      ++cut;
      half += bins[cut]->population;
    }
    Box upper;
    upper.bins.assign(bins.begin() + std::ptrdiff_t(cut) + 1, bins.end());
    bins.resize(cut + 1);
    fit();
    upper.fit();
    return upper;
  }
  PaletteSwatch swatch() const {
    qint64 sum[3]{};
    for (const Bin *bin : bins) {
      for (int c = 0; c < 3; ++c) {
        sum[c] += bin->sum[c];
      }
    }
    const auto mean = [this](qint64 s) { return int((s + population / 2) / population); };
    return {qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2])), population};
  }
};

std::vector<Bin> histogram(const QImage &image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<Bin> grid(std::size_t(channelLevels * channelLevels * channelLevels));
  for (int y = 0; y < argb.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb px = line[x];
      if (qAlpha(px) < minOpaqueAlpha) {
        continue;
      }
      const int r = qRed(px) >> (8 - channelBits);
      const int g = qGreen(px) >> (8 - channelBits);
      const int b = qBlue(px) >> (8 - channelBits);
      Bin &bin = grid[std::size_t((r * channelLevels + g) * channelLevels + b)];
      bin.key = {r, g, b};
      bin.sum[0] += qRed(px);
      bin.sum[1] += qGreen(px);
      bin.sum[2] += qBlue(px);
      ++bin.population;
    }
  }
  std::vector<Bin> used;
  for (const Bin &bin : grid) {
    if (bin.population > 0) {
      used.push_back(bin);
    }
  }
  return used;
}

// Median cut (Heckbert, "Color Image Quantization for Frame Buffer Display", 1982): the box
// of colours with the largest volume is cut in two at its median until there are enough.
QList<PaletteSwatch> quantise(const std::vector<Bin> &bins, int maxColors) {
  QList<PaletteSwatch> swatches;
  if (bins.empty() || maxColors <= 0) {
    return swatches;
  }
  std::vector<Box> boxes(1);
  for (const Bin &bin : bins) {
    boxes.front().bins.push_back(&bin);
  }
  boxes.front().fit();
  while (int(boxes.size()) < maxColors) {
    auto largest = boxes.end();
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      if (it->canSplit() && (largest == boxes.end() || it->volume() > largest->volume())) {
        largest = it;
      }
    }
    if (largest == boxes.end()) {
      break;
    }
    Box upper = largest->split();
    boxes.push_back(std::move(upper));
  }
  for (const Box &box : boxes) {
    swatches.append(box.swatch());
  }
  std::stable_sort(
      swatches.begin(), swatches.end(),
      [](const PaletteSwatch &a, const PaletteSwatch &b) { return a.population > b.population; });
  return swatches;
}

// The six targets and their weighting follow the published description of Android's Palette
// library (androidx.palette, class Target): ranges of HSL lightness and saturation, each
// with an ideal value, and a score that weighs closeness in saturation by 0.24, in lightness
// by 0.52 and the share of the most common colour's population by 0.24.
struct Range {
  double min;
  double target;
  double max;
};

struct Target {
  Range lightness;
  Range saturation;
  std::optional<PaletteSwatch> ImagePalette::*slot;
};

constexpr Range light{0.55, 0.74, 1.0};
constexpr Range normal{0.3, 0.5, 0.7};
constexpr Range dark{0.0, 0.26, 0.45};
constexpr Range vivid{0.35, 1.0, 1.0};
constexpr Range dull{0.0, 0.3, 0.4};
constexpr double saturationWeight = 0.24;
constexpr double lightnessWeight = 0.52;
constexpr double populationWeight = 0.24;

// In the library's order; a colour chosen for one target is not offered to the later ones.
const std::array<Target, 6> targets{{
    {light, vivid, &ImagePalette::lightVibrant},
    {normal, vivid, &ImagePalette::vibrant},
    {dark, vivid, &ImagePalette::darkVibrant},
    {light, dull, &ImagePalette::lightMuted},
    {normal, dull, &ImagePalette::muted},
    {dark, dull, &ImagePalette::darkMuted},
}};

bool within(const Range &range, double value) {
  return value >= range.min && value <= range.max;
}

} // namespace

ImagePalette paletteOf(const QImage &image, int maxColors) {
  ImagePalette palette;
  if (image.isNull()) {
    return palette;
  }
  const std::vector<Bin> bins = histogram(image);
  palette.colors = quantise(bins, maxColors);
  int dominant = 0;
  for (const PaletteSwatch &s : palette.colors) {
    dominant = std::max(dominant, s.population);
  }
  std::vector<bool> used(std::size_t(palette.colors.size()), false);
  for (const Target &target : targets) {
    double bestScore = -1;
    qsizetype best = -1;
    for (qsizetype i = 0; i < palette.colors.size(); ++i) {
      if (used[std::size_t(i)]) {
        continue;
      }
      const QColor color = QColor::fromRgb(palette.colors.at(i).color);
      const double s = color.hslSaturationF();
      const double l = color.lightnessF();
      if (!within(target.saturation, s) || !within(target.lightness, l)) {
        continue;
      }
      const double score = saturationWeight * (1 - qAbs(s - target.saturation.target)) +
                           lightnessWeight * (1 - qAbs(l - target.lightness.target)) +
                           populationWeight * (double(palette.colors.at(i).population) / dominant);
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    if (best >= 0) {
      used[std::size_t(best)] = true;
      palette.*(target.slot) = palette.colors.at(best);
    }
  }
  return palette;
}
