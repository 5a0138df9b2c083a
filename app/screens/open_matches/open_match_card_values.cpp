/*
 * Turns open match records into the texts, counts and faces that the screens show, without
 * touching a widget. cardValuesOf() brings together the parts of one card, so that painting it
 * needs no more work on the record. The other functions word the counts and choose the number of
 * grid columns. Nothing is kept between calls, though the time title depends on the local time
 * zone.
 */
#include "screens/open_matches/open_match_card_values.h"

#include "widgets/screen_size.h"

#include <QLocale>
#include <QStringList>

namespace open_match {

// A guest takes a place just as a user does: two users and one guest fill 3.
int filledPlaces(const OpenMatchOut &match) {
  return int(match.participantUserIds.size() + match.externalGuests.size());
}

QString remainingPlacesText(int remaining) {
  // Only 1 is singular; 0 reads "Quedan 0 lugares".
  return remaining == 1
             ? QStringLiteral("Queda 1 lugar")
             : QStringLiteral("Quedan ") + QString::number(remaining) + QStringLiteral(" lugares");
}

QString initialOf(const QString &text) {
  const QString trimmed = text.trimmed();
  // " ana" gives "A", and a blank name gives "?", so the disc isn't left empty.
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QString headerSubtitle(int count) {
  if (count == 0) {
    return QStringLiteral("Creá uno para que los jugadores se sumen");
  }
  return QString::number(count) + QStringLiteral(" partido") +
         (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" en curso");
}

int gridColumns(ScreenSize size) {
  switch (size) {
  case ScreenSize::phone:
    return 1;
  case ScreenSize::tablet:
  case ScreenSize::desktop:
    return 2;
  case ScreenSize::wide:
    return 3;
  }
  // Reached only by a value that isn't one of the enumerators above; it falls back to a single
  // column.
  return 1;
}

QList<Avatar> avatarsOf(const OpenMatchOut &match) {
  QList<Avatar> all;
  // Goes by the ids and not by the summaries, so a user without a summary still gets a face, as
  // unknownPlayer, and the faces agree with filledPlaces().
  for (const QString &userId : match.participantUserIds) {
    Avatar avatar{.kind = Avatar::Kind::unknownPlayer, .userId = userId};
    for (const UserSummary &person : match.participants) {
      if (person.id == userId) {
        avatar.kind = Avatar::Kind::player;
        avatar.initial = initialOf(person.displayName);
        avatar.imageUrl = person.avatarUrl.value_or(QString());
        break;
      }
    }
    all.append(avatar);
  }
  for (const ExternalGuestOut &guest : match.externalGuests) {
    all.append(Avatar{.kind = Avatar::Kind::guest, .initial = initialOf(guest.name)});
  }
  if (all.size() <= shownAvatars) {
    return all;
  }
  // The last shown slot goes to the counter, so the face it displaces counts as hidden too. With
  // shownAvatars at 4 and 6 people, hidden is 6 - 3 = 3: three faces and "+3".
  const int hidden = int(all.size()) - (shownAvatars - 1);
  QList<Avatar> shown = all.mid(0, shownAvatars - 1);
  shown.append(Avatar{.kind = Avatar::Kind::more,
                      .initial = QStringLiteral("+") + QString::number(hidden),
                      .more = hidden});
  return shown;
}

QString timeTitle(const OpenMatchOut &match) {
  const QLocale spanish(QStringLiteral("es"));
  // Both times are converted to local time. The day is written for the start only, so a match that
  // ends after midnight shows just its closing hour.
  return spanish.toString(match.startsAt.toLocalTime(), QStringLiteral("ddd d MMM · HH:mm")) +
         QStringLiteral("–") + match.endsAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString placeLine(const OpenMatchOut &match) {
  QStringList parts;
  // Court and gender are left out when absent, and join() puts separators only between parts that
  // exist: "Cancha 1" with levels 3 to 5 and no gender gives "Cancha 1 · Cat 3–5".
  if (match.courtName) {
    parts.append(*match.courtName);
  }
  parts.append(QStringLiteral("Cat ") + QString::number(match.minCategoryLevel) +
               QStringLiteral("–") + QString::number(match.maxCategoryLevel));
  if (match.genderType) {
    parts.append(*match.genderType);
  }
  return parts.join(QStringLiteral(" · "));
}

// `column` counts from 0, as the delegate takes columns - 1 for the last one in a row.
CardValues cardValuesOf(const OpenMatchOut &match, int column, int columns) {
  return CardValues{.matchId = match.id,
                    .title = timeTitle(match),
                    .place = placeLine(match),
                    .filled = filledPlaces(match),
                    .avatars = avatarsOf(match),
                    .column = column,
                    .columns = columns};
}

} // namespace open_match
