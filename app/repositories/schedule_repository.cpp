/*
 * Reads a club's weekly schedule and updates it with a whole week, both on the same path.
 */
#include "repositories/schedule_repository.h"

#include "repositories/service_call.h"

#include <utility>

ScheduleRepository::ScheduleRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<ClubScheduleOut>> ScheduleRepository::getSchedule(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("schedule")}))
      .list<ClubScheduleOut>();
}

QCoro::Task<QList<ClubScheduleOut>>
ScheduleRepository::updateSchedule(const QString &clubId,
                                   const QList<ClubScheduleOut> &week) const {
  // The week goes wrapped in an object under schedules, but the answer is read as a bare list, as
  // in getSchedule().
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("schedule")}))
      .body(JsonBody().always("schedules", week))
      .list<ClubScheduleOut>();
}
