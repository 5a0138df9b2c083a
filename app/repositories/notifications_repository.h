#pragma once

#include "core/http/http_client.h"
#include "models/notification_records.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

// The signed-in user's own notifications; no club is named.
class NotificationsRepository {
public:
  explicit NotificationsRepository(std::shared_ptr<HttpClient> client);

  // Read and unread alike, in the service's order.
  QCoro::Task<QList<ClubNotificationOut>> listNotifications() const;
  // No ids, no request.
  QCoro::Task<> markRead(const QStringList &ids) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
