#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

// What a registration's status makes of it in the registrations section.
struct RegistrationStatusLook {
  QString label;
  QColor color;
  // Still active: counted in the header and listed under "Activas".
  bool active = true;
  // The staff may cancel it from its row.
  bool cancellable = false;
  // Counted among the pairs that play in the group windows.
  bool playsInWindows = false;
};
RegistrationStatusLook registrationStatusLook(const QString &status, bool americano);

// The name a registration is listed by: the holder alone in an americano, the pair elsewhere.
QString registrationLabel(const TournamentRegistrationOut &registration, const QString &kind);
// The colour that marks the registration at that place of the service's list.
QColor registrationColor(qsizetype index);
// The group windows the pair chose, with the hours it cannot play in each; empty when it
// chose none of the tournament's windows.
QString registrationWindowsLine(const TournamentRegistrationOut &registration,
                                const QHash<QString, GroupWindow> &windows);
// "sáb 14 · 09:00–13:00".
QString groupWindowText(const GroupWindow &window);
// Registrations that are not cancelled.
int activeRegistrationCount(const QList<TournamentRegistrationOut> &registrations);
// "Activas" starts unfolded while it is short enough to read at a glance.
bool activeGroupStartsOpen(qsizetype activeCount);

// How many pairs play in each window (by window id) and how many chose none; each pair
// counts once however many of its players registered.
struct WindowCounts {
  QHash<QString, int> byWindow;
  int undeclared = 0;
};
WindowCounts windowCounts(const QList<GroupWindow> &windows,
                          const QList<TournamentRegistrationOut> &registrations);
