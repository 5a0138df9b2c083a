/*
 * Declares the requests for a club's court closures and the input that describes a new one.
 */
#pragma once

#include "core/http/http_client.h"
#include "models/court_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct ClosureInput {
  // None closes the whole club.
  std::optional<QString> courtId{};
  // Sent as the club's wall-clock time, without a zone.
  QDateTime startsAt{};
  // Neither time has a default, and createClosure does not check that the end follows the start,
  // so the caller must set both in order.
  QDateTime endsAt{};
  // Goes out as null when not given.
  std::optional<QString> reason{};
};

class ClosuresRepository {
public:
  explicit ClosuresRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<CourtClosureOut>> listClosures(const QString &clubId) const;
  QCoro::Task<CourtClosureOut> createClosure(const QString &clubId,
                                             const ClosureInput &closure) const;
  QCoro::Task<> deleteClosure(const QString &clubId, const QString &closureId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
