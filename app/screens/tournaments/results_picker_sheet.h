#pragma once

#include "models/tournament_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>

class QWidget;

// What the "Cargar resultados" sheet answers when the person asks for a quick tournament; any
// other answer is the id of the tournament whose agenda to open, and none a dismissed sheet.
QString resultsQuickChoice();

// The sheet over the tournaments given, in the order given.
QCoro::Task<QVariant> pickResultsTarget(QWidget *anchor, QList<TournamentOut> candidates);
