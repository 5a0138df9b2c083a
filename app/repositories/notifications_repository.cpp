/*
 * Lists the signed-in user's notifications and marks chosen ones read, both under
 * users/me/notifications, so no user id is passed in. Marking goes through a small coroutine that
 * drops the request when there is nothing to mark.
 */
#include "repositories/notifications_repository.h"

#include "core/http/url_building.h"
#include "repositories/service_call.h"

#include <utility>

namespace {

QString notificationsPath(std::initializer_list<QString> suffix = {}) {
  QStringList segments{QStringLiteral("users"), QStringLiteral("me"),
                       QStringLiteral("notifications")};
  segments.append(QList<QString>(suffix));
  return apiPath(segments);
}

// No ids: done at once, without a request. (The call is built outside the coroutine: g++ 12
// cannot compile a text literal inside one.)
QCoro::Task<> sendUnlessEmpty(bool empty, ServiceCall call) {
  if (empty) {
    co_return;
  }
  // nothing() can only be called on an rvalue, hence the move; the call itself was taken by value,
  // so it does not depend on the caller's variables.
  co_await std::move(call).nothing();
}

} // namespace

NotificationsRepository::NotificationsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<ClubNotificationOut>> NotificationsRepository::listNotifications() const {
  return ServiceCall::get(client_, notificationsPath())
      .query(RequestQuery().always("unread_only", false))
      .list<ClubNotificationOut>();
}

QCoro::Task<> NotificationsRepository::markRead(const QStringList &ids) const {
  const bool empty = ids.isEmpty();
  // Building the call sends nothing; the request goes out only when nothing() is called.
  return sendUnlessEmpty(empty,
                         ServiceCall::post(client_, notificationsPath({QStringLiteral("read")}))
                             .body(JsonBody().always("ids", ids)));
}
