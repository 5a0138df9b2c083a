#pragma once

#include "models/tournament_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

// Which of the list's views a tournament belongs to, and how its card and the results sheet
// name it. Every rule is judged against the time given.
namespace tournament_list {

enum class View { all, live, upcoming, finished };

bool isLive(const TournamentOut &tournament, const QDateTime &now);
bool isUpcoming(const TournamentOut &tournament, const QDateTime &now);
bool isFinished(const TournamentOut &tournament, const QDateTime &now);
bool inView(const TournamentOut &tournament, View view, const QDateTime &now);
QList<TournamentOut> applyFilter(const QList<TournamentOut> &list, View view, const QDateTime &now);
int countIn(const QList<TournamentOut> &list, View view, const QDateTime &now);
// "Todos (5)".
QString chipText(View view, int count);

// A started "open" or "scheduled" tournament shows as under way.
QString shownStatus(const TournamentOut &tournament, const QDateTime &now);
QString statusLabel(const QString &status);
QColor statusColor(const QString &status);
// "Liga · masculino · Cat 5-7 · 12/06".
QString cardSubtitle(const TournamentOut &tournament);
// "3 torneos registrados", or the invitation to create the first.
QString headerSubtitle(int count);

// The tournaments whose results can be entered: under way first, then latest start first.
QList<TournamentOut> resultsCandidates(const QList<TournamentOut> &list);
QString pickerSubtitle(const TournamentOut &tournament);

} // namespace tournament_list
