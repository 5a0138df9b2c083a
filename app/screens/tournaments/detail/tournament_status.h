#pragma once

#include <QColor>
#include <QString>

// How a tournament's status is shown: its label and colour ("open" "Abierto" in green); a
// status the panel does not know shows as it is, in grey.
struct TournamentStatusLook {
  QString label;
  QColor color;
};
TournamentStatusLook tournamentStatusLook(const QString &status);

// A finished or cancelled tournament: nothing more is scheduled or published for it.
bool isTournamentClosed(const QString &status);
