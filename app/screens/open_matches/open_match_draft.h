#pragma once

#include "models/court_records.h"
#include "repositories/open_matches_repository.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the open match creation form holds, and the rules between its parts.
namespace open_match_form {

inline constexpr int highestCategory = 1;
inline constexpr int lowestCategory = 9;

// "Primera" for 1 through "Novena" for 9.
QString categoryName(int level);

// The categories accepted, the highest (smallest number) first; never the wrong way round.
struct CategoryRange {
  int minimum = highestCategory;
  int maximum = lowestCategory;

  friend bool operator==(const CategoryRange &, const CategoryRange &) = default;
};
// "Desde": a minimum past the maximum takes the maximum along.
CategoryRange withMinimum(CategoryRange range, int level);
// "Hasta": a maximum before the minimum takes the minimum along.
CategoryRange withMaximum(CategoryRange range, int level);

// The places still to fill once the chosen players and guests are seated, from 0 to 4.
int spotsNeeded(int players, int guests);

struct Draft {
  std::optional<QString> courtId{};
  std::optional<CourtSlotOut> slot{};
  CategoryRange categories{};
  // "masculino", "femenino" or "mixto"; none for no preference.
  std::optional<QString> gender{};
  QStringList playerIds{};
  QList<GuestInput> guests{};
  bool notifyMatchingPlayers = true;
};

// Only a chosen slot lets the form save.
bool canSave(const Draft &draft);
// What is sent for a draft that can be saved.
OpenMatchAdminInput inputOf(const Draft &draft);

} // namespace open_match_form
