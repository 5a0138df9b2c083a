/*
 * Turns ranking entries, counts and places into the texts, colours and row order that the list and
 * the filter chips show. The functions keep no state apart from the two chip lists, which are
 * built once and shared.
 */
#include "screens/rankings/ranking_labels.h"

#include "screens/rankings/rankings_style.h"

#include <cmath>

namespace {

constexpr int shortIdLength = 8;
constexpr int podiumSize = 3;

} // namespace

// The id stands in only when the name is absent; a name that is present but empty is returned
// empty.
QString rankingName(const PlayerRankingEntry &entry) {
  return entry.displayName.value_or(entry.userId.left(shortIdLength));
}

QString rankingRating(double rating) {
  // std::round takes halves away from zero, as the ranking is published.
  return QString::number(static_cast<qint64>(std::round(rating)));
}

QString rankingMatches(int events) {
  return QString::number(events) +
         (events == 1 ? QStringLiteral(" partido") : QStringLiteral(" partidos"));
}

QString rankingInitial(const QString &name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

std::optional<QRgb> medalColor(int position) {
  switch (position) {
  case 1:
    return rankings_style::gold;
  case 2:
    return rankings_style::silver;
  case 3:
    return rankings_style::bronze;
  default:
    return std::nullopt;
  }
}

// With 5 entries and no filter the podium takes 0 to 2 and the rows are 3 and 4; with a filter the
// rows are 0 to 4. Two entries get no podium, so they stay as rows 0 and 1 rather than vanish.
RankingLayout rankingLayout(int entries, bool filtered, bool hasMore) {
  RankingLayout layout;
  layout.podium = !filtered && entries >= podiumSize;
  for (int index = layout.podium ? podiumSize : 0; index < entries; ++index) {
    layout.rows.append(index);
  }
  layout.loadingRow = hasMore;
  return layout;
}

// Built on the first call and kept until the program ends, so the reference stays valid.
// RankingFilters matches its chips to these by index.
const QList<RankingGenderChip> &genderChoices() {
  static const QList<RankingGenderChip> choices{
      {QStringLiteral("Todos"), std::nullopt},
      {QStringLiteral("Masculino"), QStringLiteral("masculino")},
      {QStringLiteral("Femenino"), QStringLiteral("femenino")},
  };
  return choices;
}

const QList<RankingCategoryChip> &categoryChoices() {
  static const QList<RankingCategoryChip> choices{
      {QStringLiteral("Todas"), std::nullopt},
      {QStringLiteral("Primera"), 1},
      {QStringLiteral("Segunda"), 2},
      {QStringLiteral("Tercera"), 3},
      {QStringLiteral("Cuarta"), 4},
      {QStringLiteral("Quinta"), 5},
      {QStringLiteral("Sexta"), 6},
      {QStringLiteral("Séptima"), 7},
      {QStringLiteral("Octava"), 8},
      {QStringLiteral("Novena"), 9},
  };
  return choices;
}
