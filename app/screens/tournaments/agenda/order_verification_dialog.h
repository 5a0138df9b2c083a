#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_standing_records.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

class QWidget;

// "Verificar orden de los partidos": the minimum rest between a match and those that feed it,
// set by hours and by five minutes, and the check of the bracket run on "Verificar", with a
// summary and a card for each broken dependency. Each new rest is reported at once, so it
// outlives the dialog. It ends when the dialog closes.
QCoro::Task<> showOrderVerification(QWidget *anchor, BracketOut bracket,
                                    QList<TournamentMatchOut> matches, int restMinutes,
                                    std::function<void(int)> onRestChanged);
