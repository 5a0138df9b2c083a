/*
 * Lists, creates and deletes the closures of a club's courts through the shared HTTP client. A
 * closure cannot be edited here: changing one means deleting it and creating another.
 */
#include "repositories/closures_repository.h"

#include "core/json/iso_time.h"
#include "repositories/service_call.h"

#include <utility>

ClosuresRepository::ClosuresRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<CourtClosureOut>> ClosuresRepository::listClosures(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("closures")}))
      .list<CourtClosureOut>();
}

// "court_id" and "reason" are sent even when not given, since a null court is what closes the
// whole club. Both times are written without a zone, so they must already be in the club's local
// time.
QCoro::Task<CourtClosureOut> ClosuresRepository::createClosure(const QString &clubId,
                                                               const ClosureInput &closure) const {
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("closures")}))
      .body(JsonBody()
                .always("court_id", closure.courtId)
                .always("starts_at", toLocalIsoString(closure.startsAt))
                .always("ends_at", toLocalIsoString(closure.endsAt))
                .always("reason", closure.reason))
      .record<CourtClosureOut>();
}

QCoro::Task<> ClosuresRepository::deleteClosure(const QString &clubId,
                                                const QString &closureId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("closures"), closureId}))
      .nothing();
}
