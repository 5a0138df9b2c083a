/*
 * Turns an audience into the Spanish words staff read and tells which category choice a story
 * stands for. The summary takes its second half from the range label, so both word a range alike.
 */
#include "screens/tournaments/stories/story_audience_text.h"

QString storyCategoryRangeLabel(int minLevel, int maxLevel) {
  // Ends are compared loosely: 0 to 12 also reads as all, while 1 to 9 gives "categorías 1 a 9".
  if (minLevel <= 1 && maxLevel >= 10) {
    return QStringLiteral("todas las categorías");
  }
  if (minLevel == maxLevel) {
    return QStringLiteral("categoría %1").arg(minLevel);
  }
  return QStringLiteral("categorías %1 a %2").arg(minLevel).arg(maxLevel);
}

QString storyAutoAudienceSummary(const TournamentOut &tournament) {
  QString gender = QStringLiteral("Todos los géneros");
  if (tournament.genderType) {
    const QString &type = *tournament.genderType;
    gender = QStringLiteral("Solo ") + (type == u"masculino"  ? QStringLiteral("varones")
                                        : type == u"femenino" ? QStringLiteral("mujeres")
                                                              : QStringLiteral("todos"));
  }
  return gender + QStringLiteral(" · ") +
         storyCategoryRangeLabel(tournament.minCategoryLevel, tournament.maxCategoryLevel);
}

StoryCategoryChoice storyCategoryChoice(const TournamentStoryOut &story) {
  // A full range outweighs onlyInvolvedCategories; with one end alone the flag decides.
  if (story.audienceMinCategory && story.audienceMaxCategory) {
    return StoryCategoryChoice::range;
  }
  return story.onlyInvolvedCategories ? StoryCategoryChoice::tournament : StoryCategoryChoice::all;
}
