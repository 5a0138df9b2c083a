#pragma once

#include "core/http/http_client.h"
#include "models/match_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A guest without an account, as the screens trim it.
struct GuestInput {
  QString name{};
  QString phone{};
};

struct OpenMatchAdminInput {
  QDateTime startsAt{};
  QDateTime endsAt{};
  int minCategoryLevel = 1;
  int maxCategoryLevel = 7;
  int spotsNeeded = 4;
  bool notifyMatchingPlayers = false;
  // None: no preference.
  std::optional<QString> genderType{};
  QStringList playerIds{};
  QList<GuestInput> externalGuests{};
  std::optional<QString> courtId{};
};

class OpenMatchesRepository {
public:
  explicit OpenMatchesRepository(std::shared_ptr<HttpClient> client);

  // An empty answer is no open match.
  QCoro::Task<QList<OpenMatchOut>> listOpenMatches(const QString &clubId) const;
  QCoro::Task<OpenMatchOut> createAdmin(const QString &clubId,
                                        const OpenMatchAdminInput &match) const;
  // Players by their ids and guests without an account; nothing of either sends {}.
  QCoro::Task<OpenMatchOut> addPlayers(const QString &clubId, const QString &openMatchId,
                                       const QStringList &playerIds,
                                       const QList<GuestInput> &guests) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
