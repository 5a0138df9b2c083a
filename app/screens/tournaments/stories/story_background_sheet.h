#pragma once

#include "screens/tournaments/stories/story_background.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// What the person chose in the sheet "Elegir fondo".
struct StoryBackgroundChoice {
  enum class Kind { preset, upload, none };
  Kind kind = Kind::none;
  // The preset's asset path, for a preset.
  QString assetPath{};
};

// The sheet "Elegir fondo": the preset photos in a grid of three, "Subir mi foto" and "Sin
// fondo". None when the person dismissed it.
QCoro::Task<std::optional<StoryBackgroundChoice>>
askStoryBackground(QWidget *anchor, QList<StoryBackground> presets);
