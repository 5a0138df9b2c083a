#pragma once

#include "core/http/http_client.h"
#include "models/court_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The club's weekly opening hours, sent and stored as a whole week.
class ScheduleRepository {
public:
  explicit ScheduleRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<ClubScheduleOut>> getSchedule(const QString &clubId) const;
  QCoro::Task<QList<ClubScheduleOut>> updateSchedule(const QString &clubId,
                                                     const QList<ClubScheduleOut> &week) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
