#pragma once

#include "models/match_records.h"

#include <QList>
#include <QMetaType>
#include <QString>

enum class ScreenSize;

// What the open matches page shows of a match, worked out once from the record so that the
// painter only lays it out.
namespace open_match {

// A match is played by four.
inline constexpr int places = 4;
// More avatars than this show the first three and a "+N" for the rest.
inline constexpr int shownAvatars = 4;

// The places taken: one per id in "participant_user_ids" (the "participants" describe those
// same players, and may lack some) and one per guest.
int filledPlaces(const OpenMatchOut &match);
// "Quedan 1 lugar", "Quedan 0 lugares".
QString remainingPlacesText(int remaining);
// The first character of the trimmed text in upper case, or "?" when nothing is left.
QString initialOf(const QString &text);
// The header's subtitle for that many matches.
QString headerSubtitle(int count);
// The cards a row of the grid holds for the window's width class.
int gridColumns(ScreenSize size);

// One round face of a card: a player of the club (a tap opens them), a player the match names
// without describing (shown as a person icon, a tap opens them too), a guest, or the count of
// those that did not fit.
struct Avatar {
  enum class Kind { player, unknownPlayer, guest, more };
  Kind kind = Kind::player;
  QString initial{};
  QString imageUrl{};
  QString userId{};
  int more = 0;

  friend bool operator==(const Avatar &, const Avatar &) = default;
};

QList<Avatar> avatarsOf(const OpenMatchOut &match);

// "jue 18 dic · 19:00–20:30", in the computer's own time.
QString timeTitle(const OpenMatchOut &match);
// The court, the accepted categories and the kind of match, joined by " · ".
QString placeLine(const OpenMatchOut &match);

// One card of the grid.
struct CardValues {
  QString matchId{};
  QString title{};
  QString place{};
  int filled = 0;
  QList<Avatar> avatars{};
  // Its place in its row, so the painter knows the cell's width.
  int column = 0;
  int columns = 1;

  bool isFull() const { return filled >= places; }

  friend bool operator==(const CardValues &, const CardValues &) = default;
};

CardValues cardValuesOf(const OpenMatchOut &match, int column, int columns);

} // namespace open_match

Q_DECLARE_METATYPE(open_match::CardValues)
