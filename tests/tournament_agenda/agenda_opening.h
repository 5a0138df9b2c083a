#pragma once

#include "support/demo_standin.h"
#include "support/opened_screen.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class CriteriaPickerSheet;
class TournamentAgendaScreen;

// The elimination cup the agenda's tests place: four pairs from 10 to 12 June 2030, in the
// club's time, with matches of an hour. Its id, empty when the stand-in refused it.
QString createAgendaCup(DemoStandin &standin);
// The demo club's groups-plus-playoff tournament as the stand-in sends it: 16 pairs waiting for
// the draw, its first two group matches placed; empty when it is not there.
QJsonObject demoGroupsTournament(DemoStandin &standin);
// That day and time in the club's time (UTC−3).
QDateTime clubTime(int day, int hour, int minute = 0);

// The tournament's agenda opened on the panel, once the page and its grid show their data;
// nullptr when it did not open.
TournamentAgendaScreen *openAgenda(OpenedScreen &opened, DemoStandin &standin,
                                   const QString &tournamentId);

// Presses "Autogenerar" and waits for the criteria sheet to stand; nullptr when it did not open.
CriteriaPickerSheet *openCriteriaSheet(OpenedScreen &opened, TournamentAgendaScreen *agenda);
