/*
 * Registers the one route that stores a problem report, open to any signed-in user, and answers
 * 201 with the stored record.
 */
#include "support_routes.h"

#include "body_reader.h"

#include <QJsonObject>

void addSupportRoutes(ServiceRouteTable &routes, StandinState &state) {
  routes.add(QStringLiteral("POST"), QStringLiteral("/support/report-problem"),
             RouteAccess::SignedIn, [&state](RouteContext &context) {
               const BodyReader body(context.body);
               // The user id comes from the session, not the body, so a report cannot name another
               // sender. A missing club is stored as null.
               const QJsonObject report{
                   {QStringLiteral("message"), body.requiredFilledText(QStringLiteral("message"))},
                   {QStringLiteral("source"), body.requiredFilledText(QStringLiteral("source"))},
                   {QStringLiteral("club_id"), body.textOrNull(QStringLiteral("club_id"))},
                   {QStringLiteral("user_id"), context.userId}};
               return StandinResponse::json(
                   201, state.store.insert(QStringLiteral("support/reports"), report));
             });
}
