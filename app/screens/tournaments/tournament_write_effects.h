#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"

#include <QString>

// What a write on one tournament touches beyond its page, done whether or not the page is still
// open: each part it names loads again. One whose answer was lost reads the tournament's matches
// and registrations, those it touches (or, for a write that touches none, the list), again
// before its page offers it again.
struct TournamentParts {
  bool list = false;
  bool matches = false;
  // The slots of its agenda.
  bool agenda = false;
  bool groups = false;
  bool bracket = false;
  // The league's and the americano's standings, and those typed by hand.
  bool standings = false;
  bool registrations = false;
};

// What a page of the tournament says after such a write, once it read the tournament again.
extern const QString tournamentWriteMayHaveBeenTaken;

void reloadTournamentParts(const WeakContainer &container, const QString &tournamentId,
                           TournamentParts parts);
QCoro::Task<> readTournamentPartsAgain(WeakContainer container, QString tournamentId,
                                       TournamentParts parts);

template <class T>
LastingEffects<T> tournamentWriteEffects(WeakContainer container, QString tournamentId,
                                         TournamentParts parts) {
  return LastingEffects<T>{
      .succeeded = [container, tournamentId,
                    parts](const T &) { reloadTournamentParts(container, tournamentId, parts); },
      .failed = nullptr,
      .maybeTaken = [container, tournamentId,
                     parts] { return readTournamentPartsAgain(container, tournamentId, parts); }};
}
