#pragma once

#include "core/http/http_client.h"
#include "models/match_records.h"
#include "models/player_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A match of two pairs created at the desk; the court time only when chosen.
struct MatchAdminInput {
  QString player1AUserId{};
  QString player2AUserId{};
  QString player1BUserId{};
  QString player2BUserId{};
  std::optional<QString> courtId{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
};

class MatchesRepository {
public:
  explicit MatchesRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<MatchOut>> listMatches(const QString &clubId) const;
  QCoro::Task<MatchOut> createMatchAdmin(const QString &clubId, const MatchAdminInput &match) const;
  // The club's players whose name matches the text, sent as typed.
  QCoro::Task<QList<PlayerSearchResult>> searchPlayers(const QString &clubId,
                                                       const QString &text) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
