/*
 * Works out the next category choice from the current one and a single action, keeping no state.
 * Only the sum cases carry a sum; the single and range cases drop it.
 */
#include "screens/tournaments/category_choice.h"

#include "core/format/number_input.h"

#include <algorithm>

CategoryChoice categoryAfter(const CategoryChoice &current, CategoryAction action, int level,
                             const QString &text) {
  const QString single = QStringLiteral("single");
  const QString range = QStringLiteral("range");
  const QString sum = QStringLiteral("sum");
  switch (action) {
  case CategoryAction::chooseSingleMode:
    return {single, current.min, current.min, std::nullopt};
  case CategoryAction::chooseRangeMode:
    return {range, current.min, std::max(current.max, current.min), std::nullopt};
  case CategoryAction::chooseSumMode:
    // Opens the individual limits to the full 1 to 10. Coming from another mode there is normally
    // no sum, so it starts at 15.
    return {sum, 1, 10, current.sum.value_or(15)};
  case CategoryAction::pickSingle:
    return {single, level, level, std::nullopt};
  case CategoryAction::pickFrom:
    return {range, level, std::max(current.max, level), std::nullopt};
  case CategoryAction::pickTo:
    // The start follows when the end moves below it: with 5 to 7, picking 4 as the end gives 4 to
    // 4.
    return {range, std::min(current.min, level), level, std::nullopt};
  case CategoryAction::typeSum: {
    return {sum, current.min, current.max, parseWholeNumber(text)};
  }
  case CategoryAction::pickMinIndividual:
    return {sum, level, std::max(current.max, level), current.sum};
  case CategoryAction::pickMaxIndividual:
    return {sum, std::min(current.min, level), level, current.sum};
  }
  return current;
}
