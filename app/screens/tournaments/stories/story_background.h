#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// A photo picked for a story is fitted within these bounds and encoded at this quality.
inline constexpr int storyPhotoMaxWidth = 1440;
inline constexpr int storyPhotoMaxHeight = 2560;
inline constexpr int storyPhotoQuality = 88;

// A photo shipped with the program, by its path under the assets.
struct StoryBackgroundAsset {
  QString path;
  friend bool operator==(const StoryBackgroundAsset &, const StoryBackgroundAsset &) = default;
};
// A photo the person picked from the computer.
struct StoryBackgroundBytes {
  QByteArray bytes;
  friend bool operator==(const StoryBackgroundBytes &, const StoryBackgroundBytes &) = default;
};
using StoryBackgroundSource = std::variant<StoryBackgroundAsset, StoryBackgroundBytes>;

// A photo offered in the background sheet.
struct StoryBackground {
  QString id;
  QString label;
  QString assetPath;
};

// "Cancha noche", "Cancha día" and "Abstracto verde", in that order.
const QList<StoryBackground> &storyBackgroundPresets();
