/*
 * Turns a tournament's record into the strings a story design prints. The default set maps zone
 * keys to texts, joining fixed Spanish wording with what three helpers derive for the dates, the
 * categories and the prize. Data the tournament lacks becomes an empty string under its key, not
 * an absent key, so the text editor shows a blank there and not the zone's sample.
 */
#include "screens/tournaments/stories/story_texts.h"

#include "core/format/date_format.h"

#include <algorithm>

QString storyDatesText(const TournamentOut &tournament) {
  if (!tournament.startsAt) {
    return QString();
  }
  // Converted to local time before the date is cut off, since an hour near midnight can fall on
  // another day in another zone.
  const QDate start = tournament.startsAt->toLocalTime().date();
  const std::optional<QDate> end =
      tournament.endsAt ? std::optional<QDate>(tournament.endsAt->toLocalTime().date())
                        : std::nullopt;
  const QString shortDay = QStringLiteral("d MMM");
  // Days are compared, not times: a start at 9:00 and an end at 21:00 on one date print a single
  // day.
  if (!end || *end == start) {
    return formatDate(start, shortDay);
  }
  return formatDate(start, QStringLiteral("d")) + QStringLiteral(" al ") +
         formatDate(*end, shortDay);
}

QString storyCategoriesText(const TournamentOut &tournament) {
  // Needs both the mode and a stored sum; with the mode alone the levels below are printed.
  if (tournament.categoryMode == u"sum" && tournament.categorySum) {
    return QStringLiteral("Suma %1").arg(*tournament.categorySum);
  }
  if (tournament.minCategoryLevel == tournament.maxCategoryLevel) {
    return QStringLiteral("%1ta").arg(tournament.minCategoryLevel);
  }
  return QStringLiteral("%1ta a %2ta")
      .arg(tournament.minCategoryLevel)
      .arg(tournament.maxCategoryLevel);
}

QString storyPrizeText(const TournamentOut &tournament) {
  // Must come before the search, which on an empty list would return the end iterator,
  // dereferenced below.
  if (tournament.prizes.isEmpty()) {
    return QString();
  }
  // The list need not be sorted: placements 3, 1, 2 give the entry with 1, and of equal placements
  // the earliest listed wins.
  const auto first = std::min_element(
      tournament.prizes.cbegin(), tournament.prizes.cend(),
      [](const TournamentPrize &a, const TournamentPrize &b) { return a.placement < b.placement; });
  // A description of blanks alone trims to empty, which defaultStoryTexts() treats as no prize and
  // so blanks the label too.
  return first->description.trimmed();
}

StoryTexts defaultStoryTexts(const TournamentOut &tournament, const QDate &today) {
  const QString prize = storyPrizeText(tournament);
  const int year = tournament.startsAt ? tournament.startsAt->date().year() : today.year();
  return StoryTexts{
      {QStringLiteral("club_name"), QString()},
      {QStringLiteral("club_location"), QString()},
      {QStringLiteral("tag"), QStringLiteral("PADEL · DOBLES")},
      {QStringLiteral("title"), tournament.name},
      {QStringLiteral("year"), QString::number(year)},
      {QStringLiteral("dates_label"), QStringLiteral("FECHAS")},
      {QStringLiteral("dates"), storyDatesText(tournament)},
      {QStringLiteral("cats_label"), QStringLiteral("CATEGORÍAS")},
      {QStringLiteral("categories"), storyCategoriesText(tournament)},
      {QStringLiteral("mod_label"), QStringLiteral("MODALIDAD")},
      {QStringLiteral("modality"), QStringLiteral("Dobles")},
      // A label with nothing beside it would promise prizes the tournament does not give.
      {QStringLiteral("prize_label"), prize.isEmpty() ? QString() : QStringLiteral("PREMIOS")},
      {QStringLiteral("prize"), prize},
      {QStringLiteral("eyebrow"), QStringLiteral("T O R N E O   D E   P Á D E L")},
      {QStringLiteral("cta"), QStringLiteral("INSCRIBITE EN LA APP")},
  };
}
