/*
 * Holds the fixed list of background photos shipped with the program, each with an id, a label and
 * an asset path.
 */
#include "screens/tournaments/stories/story_background.h"

const QList<StoryBackground> &storyBackgroundPresets() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const QList<StoryBackground> presets{
      {QStringLiteral("night_court"), QStringLiteral("Cancha noche"),
       QStringLiteral("assets/story_backgrounds/night_court.jpg")},
      {QStringLiteral("day_court"), QStringLiteral("Cancha día"),
       QStringLiteral("assets/story_backgrounds/day_court.jpg")},
      {QStringLiteral("abstract_green"), QStringLiteral("Abstracto verde"),
       QStringLiteral("assets/story_backgrounds/abstract_green.jpg")},
  };
  return presets;
}
