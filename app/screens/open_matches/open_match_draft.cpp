/*
 * Keeps the creation form's rules apart from its widgets: how categories are named and bounded,
 * how many places are left, and how a draft becomes a request. The functions work on their
 * arguments alone and change no shared state. canSave is to be asked before inputOf, as the form's
 * save does.
 */
#include "screens/open_matches/open_match_draft.h"

#include "screens/open_matches/open_match_card_values.h"

#include <QStringList>

#include <algorithm>

namespace open_match_form {

// Level 1 reads names.at(0). A level outside 1 to 9, such as 10, comes back as its digits, because
// at() must not be given an index past the list.
QString categoryName(int level) {
  static const QStringList names{
      QStringLiteral("Primera"), QStringLiteral("Segunda"), QStringLiteral("Tercera"),
      QStringLiteral("Cuarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
      QStringLiteral("Séptima"), QStringLiteral("Octava"),  QStringLiteral("Novena")};
  return level >= highestCategory && level <= lowestCategory ? names.at(level - 1)
                                                             : QString::number(level);
}

// From 3 to 5, level 7 gives 7 to 7 and level 2 gives 2 to 5.
CategoryRange withMinimum(CategoryRange range, int level) {
  range.minimum = level;
  range.maximum = std::max(range.maximum, level);
  return range;
}

// From 3 to 5, level 2 gives 2 to 2.
CategoryRange withMaximum(CategoryRange range, int level) {
  range.maximum = level;
  range.minimum = std::min(range.minimum, level);
  return range;
}

// Two players and one guest leave 1; three and two would give -1, which is raised to 0.
int spotsNeeded(int players, int guests) {
  return std::clamp(open_match::places - players - guests, 0, open_match::places);
}

bool canSave(const Draft &draft) {
  return draft.slot.has_value();
}

// Without a slot, the times come from a default CourtSlotOut instead of a real one.
OpenMatchAdminInput inputOf(const Draft &draft) {
  const CourtSlotOut slot = draft.slot.value_or(CourtSlotOut{});
  return OpenMatchAdminInput{.startsAt = slot.startsAt,
                             .endsAt = slot.endsAt,
                             .minCategoryLevel = draft.categories.minimum,
                             .maxCategoryLevel = draft.categories.maximum,
                             .spotsNeeded =
                                 spotsNeeded(int(draft.playerIds.size()), int(draft.guests.size())),
                             .notifyMatchingPlayers = draft.notifyMatchingPlayers,
                             .genderType = draft.gender,
                             .playerIds = draft.playerIds,
                             .externalGuests = draft.guests,
                             .courtId = draft.courtId};
}

} // namespace open_match_form
