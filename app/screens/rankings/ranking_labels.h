#pragma once

#include "models/player_records.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// How the club ranking words and orders what the service sends.

// The display name, or the first eight characters of the user id without one.
QString rankingName(const PlayerRankingEntry &entry);
// The rating rounded to a whole number, halves away from zero: 1234.5 is "1235".
QString rankingRating(double rating);
// "1 partido", "0 partidos", "7 partidos".
QString rankingMatches(int events);
// The trimmed name's first character in capitals, "?" for a blank one.
QString rankingInitial(const QString &name);
// Gold, silver and bronze for places 1 to 3; none for the rest.
std::optional<QRgb> medalColor(int position);

// The ranking as the list shows it: the podium of the first three when no filter is set and
// there are at least three, then one row per remaining entry numbered by its place in the
// loaded list, then the row of a page on its way while more may exist.
struct RankingLayout {
  bool podium = false;
  // Indices into the loaded entries, in order, of the rows below the podium.
  QList<int> rows;
  bool loadingRow = false;
};
RankingLayout rankingLayout(int entries, bool filtered, bool hasMore);

// The filter chips, in their order: the label and the value ("masculino"/"femenino", or a
// level 1 to 9); the first of each, "Todos" and "Todas", is none.
struct RankingGenderChip {
  QString label;
  std::optional<QString> value;
};
struct RankingCategoryChip {
  QString label;
  std::optional<int> value;
};
const QList<RankingGenderChip> &genderChoices();
const QList<RankingCategoryChip> &categoryChoices();
