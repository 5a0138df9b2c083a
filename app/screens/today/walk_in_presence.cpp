/*
 * Works out who is at the club around a given moment and turns the desk's choice into a
 * ConsumoTarget. presentPlayersNear gathers people from bookings and then from tournament matches
 * into one list, drops repeats and sorts what is left. tabFor looks for the open tab of one of
 * those people, and presentPlayerTarget takes that answer to decide between charging the tab and
 * charging the person. The moment is passed in as `now`, and no state is kept between calls.
 */
#include "screens/today/walk_in_presence.h"

#include "models/tournament_live.h"
#include "screens/today/today_text.h"

#include <QSet>

#include <algorithm>

namespace {

// With `now` at 18:00, a booking counts if it ended at 17:15 or later and starts by 19:00, both
// limits included. Tournament matches use only the second value.
constexpr qint64 windowBeforeSecs = 45 * 60;
constexpr qint64 windowAfterSecs = 60 * 60;

// placeNote splits on the same text that joins the parts of placeText, so both sides have to keep
// using this constant.
const QString placeSeparator = QStringLiteral(" · ");

// Appends one entry per person of each booking inside the window. Courts are looked up by id among
// the active ones, and a booking on another court shows the plain "Cancha".
void addBookingPeople(const PresenceSources &sources, const QDateTime &now,
                      QList<PresentPlayer> &people) {
  const QDateTime from = now.addSecs(-windowBeforeSecs);
  const QDateTime to = now.addSecs(windowAfterSecs);
  QHash<QString, QString> courtNames;
  for (const CourtOut &court : sources.activeCourts) {
    courtNames.insert(court.id, court.name);
  }
  for (const BookingOut &booking : sources.bookings) {
    // Bookings that belong to a tournament are left out here; tournament people come from the
    // matches instead.
    if (booking.tournamentId || booking.status == u"cancelled" || booking.endsAt < from ||
        booking.startsAt > to) {
      continue;
    }
    PresentPlayer base;
    base.placeText = courtNames.value(booking.courtId, QStringLiteral("Cancha")) + placeSeparator +
                     today::hhmm(booking.startsAt) + QStringLiteral("–") +
                     today::hhmm(booking.endsAt);
    // Both comparisons are strict: a booking that ends exactly at `now` is still listed, but not
    // as on court.
    base.onCourt = booking.startsAt < now && booking.endsAt > now;
    base.bookingId = booking.id;
    base.startTime = booking.startsAt;
    // Listed participants take precedence. The external customer's name is used only when there
    // are none, and a blank one adds nobody.
    if (!booking.participantDisplayNames.isEmpty()) {
      for (qsizetype i = 0; i < booking.participantDisplayNames.size(); ++i) {
        PresentPlayer person = base;
        person.name = booking.participantDisplayNames.at(i);
        // Names and ids are paired by position. The id list may be shorter, and the names past its
        // end stay without a userId.
        if (i < booking.participantUserIds.size()) {
          person.userId = booking.participantUserIds.at(i);
        }
        people.append(person);
      }
    } else if (const QString name = booking.externalCustomerName.value_or(QString()).trimmed();
               !name.isEmpty()) {
      base.name = name;
      people.append(base);
    }
  }
}

// Takes the matches of live tournaments that are being played or start within the next hour. These
// people never get a userId, since a pair's label gives only names.
void addTournamentPeople(const PresenceSources &sources, const QDateTime &now,
                         QList<PresentPlayer> &people) {
  const QDateTime to = now.addSecs(windowAfterSecs);
  for (const TournamentOut &tournament : sources.tournaments) {
    if (!isTournamentLive(tournament, now)) {
      continue;
    }
    const QList<TournamentMatchOut> matches = sources.matchesByTournament.value(tournament.id);
    for (const TournamentMatchOut &match : matches) {
      const bool ongoing = isMatchOngoing(match, now);
      // The start is checked before it is dereferenced, so a match without a time cannot count as
      // starting soon.
      const bool soon = isMatchUpcoming(match, now) && match.startsAt && *match.startsAt > now &&
                        *match.startsAt <= to;
      if (!ongoing && !soon) {
        continue;
      }
      PresentPlayer base;
      base.placeText = tournament.name;
      if (match.courtName && !match.courtName->isEmpty()) {
        base.placeText += placeSeparator + *match.courtName;
      }
      base.onCourt = ongoing;
      // An ongoing match may have no start time; `now` then stands in, so that the sort has a
      // value to compare.
      base.startTime = match.startsAt.value_or(now);
      base.tournamentId = tournament.id;
      for (const std::optional<QString> &label : {match.pairALabel, match.pairBLabel}) {
        // "Ana / Luis" gives two people, Ana and Luis. A missing label becomes one empty piece,
        // which is skipped below.
        const QStringList pieces = label.value_or(QString()).split(QLatin1Char('/'));
        for (const QString &piece : pieces) {
          if (const QString name = piece.trimmed(); !name.isEmpty()) {
            PresentPlayer person = base;
            person.name = name;
            people.append(person);
          }
        }
      }
    }
  }
}

} // namespace

QList<PresentPlayer> presentPlayersNear(const PresenceSources &sources, const QDateTime &now) {
  QList<PresentPlayer> found;
  addBookingPeople(sources, now, found);
  addTournamentPeople(sources, now, found);
  QList<PresentPlayer> people;
  QSet<QString> seen;
  // The first entry found for a key is kept, so a booking's entry wins over a tournament's. The
  // "name:" prefix keeps typed names apart from user ids in the same set.
  for (const PresentPlayer &person : found) {
    const QString key =
        person.userId ? *person.userId : QStringLiteral("name:") + person.name.toLower();
    if (!seen.contains(key)) {
      seen.insert(key);
      people.append(person);
    }
  }
  // Stable, so people with the same court state and start time stay in the order they were
  // gathered.
  std::stable_sort(people.begin(), people.end(),
                   [](const PresentPlayer &a, const PresentPlayer &b) {
                     if (a.onCourt != b.onCourt) {
                       return a.onCourt;
                     }
                     return a.startTime < b.startTime;
                   });
  return people;
}

std::optional<TabSummaryOut> tabFor(const PresentPlayer &person, const QList<TabSummaryOut> &open,
                                    const QHash<QString, TabSummaryOut> &openByUser) {
  // A registered player is matched by id alone; without a tab under that id the search ends here
  // and does not fall back to the name.
  if (person.userId) {
    const auto it = openByUser.constFind(*person.userId);
    return it == openByUser.constEnd() ? std::nullopt : std::optional<TabSummaryOut>(*it);
  }
  const QString name = person.name.toLower();
  for (const TabSummaryOut &tab : open) {
    // Two empty optionals compare equal, so tab.bookingId has to be tested first. Without that, a
    // tournament player with no booking would match a namesake's tab that has no booking either.
    if (!tab.userId && tab.bookingId && tab.bookingId == person.bookingId &&
        tab.customerName.value_or(QString()).trimmed().toLower() == name) {
      return tab;
    }
  }
  return std::nullopt;
}

// "Cancha 1 · 18:00–19:30" gives "Cancha 1"; a text without the separator comes back whole.
QString placeNote(const PresentPlayer &person) {
  return person.placeText.section(placeSeparator, 0, 0);
}

ConsumoTarget newTabTarget(const QString &typedName) {
  const QString name = typedName.trimmed();
  return ConsumoTarget{.customerName = name, .label = name};
}

ConsumoTarget searchedPlayerTarget(const PlayerSearchResult &player) {
  return ConsumoTarget{.userId = player.userId, .label = player.displayName};
}

ConsumoTarget openTabTarget(const TabSummaryOut &tab) {
  return ConsumoTarget{.tabId = tab.id, .label = tab.displayName};
}

ConsumoTarget presentPlayerTarget(const PresentPlayer &person,
                                  const std::optional<TabSummaryOut> &tab) {
  // An open tab already identifies who pays, so only its id is sent, without user, booking or
  // tournament.
  if (tab) {
    return ConsumoTarget{.tabId = tab->id, .note = placeNote(person), .label = person.name};
  }
  // Exactly one of userId and customerName is set: the name is sent only for someone without an
  // id.
  return ConsumoTarget{.userId = person.userId,
                       .customerName =
                           person.userId ? std::nullopt : std::optional<QString>(person.name),
                       .bookingId = person.bookingId,
                       .tournamentId = person.tournamentId,
                       .note = placeNote(person),
                       .label = person.name};
}
