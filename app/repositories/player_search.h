#pragma once

#include "core/http/http_client.h"
#include "models/player_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The club's player search that every player picker uses, whichever repository it goes
// through: the text is sent as typed.
QCoro::Task<QList<PlayerSearchResult>>
searchClubPlayers(std::shared_ptr<HttpClient> client, const QString &clubId, const QString &text);
