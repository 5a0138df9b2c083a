/*
 * Turns a copied request into a response. route serves the few paths at the root and hands the
 * rest under "/api" to routeApi, which finds the route in the table filled by the constructor,
 * checks the session and the club role, parses the body and calls the handler. Failures along the
 * way are thrown as HttpError and become responses in handle, so the helpers can stop a request
 * from any depth.
 */
#include "standin_service.h"

#include "auth_routes.h"
#include "booking_routes.h"
#include "class_routes.h"
#include "club_records.h"
#include "club_routes.h"
#include "club_settings_routes.h"
#include "event_hall_routes.h"
#include "fiscal_routes.h"
#include "match_routes.h"
#include "payment_routes.h"
#include "player_routes.h"
#include "printer_routes.h"
#include "resource_routes.h"
#include "shop_routes.h"
#include "support_routes.h"
#include "tab_routes.h"
#include "tournament_routes.h"
#include "whatsapp_routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A blank body gives Undefined, which stays distinct from an empty object "{}". Malformed JSON
// stops the request with 422 and the parser's message and offset.
QJsonValue parseJsonBody(const QByteArray &body) {
  if (body.trimmed().isEmpty())
    return QJsonValue(QJsonValue::Undefined);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError)
    throw HttpError(422, QStringLiteral("El cuerpo no es un JSON válido: %1 (posición %2)")
                             .arg(error.errorString())
                             .arg(error.offset));
  if (document.isArray())
    return document.array();
  return document.object();
}

} // namespace

// Fills the route table once, before any request. The handlers work on the state passed in, which
// this class does not own, so the state must outlive the service.
StandinService::StandinService(StandinState &state) : state_(state) {
  addAuthRoutes(routes_, state_);
  addClubRoutes(routes_, state_);
  addClubSettingsRoutes(routes_, state_);
  addSupportRoutes(routes_, state_);
  addResourceRoutes(routes_, state_);
  addBookingRoutes(routes_, state_);
  addPaymentRoutes(routes_, state_);
  addPlayerRoutes(routes_, state_);
  addTabRoutes(routes_, state_);
  addFiscalRoutes(routes_, state_);
  addPrinterRoutes(routes_, state_);
  addTournamentRoutes(routes_, state_);
  addMatchRoutes(routes_, state_);
  addEventHallRoutes(routes_, state_);
  addWhatsappRoutes(routes_, state_);
  addShopRoutes(routes_, state_);
  addClassRoutes(routes_, state_);
}

StandinResponse StandinService::handle(const StandinRequest &request) {
  try {
    return route(request);
  } catch (const HttpError &error) {
    return StandinResponse::detail(error.status(), error.detail());
  } catch (const std::exception &) {
    // Any other standard exception is reported with a general text, so its own message does not
    // reach the client.
    return StandinResponse::detail(500, QStringLiteral("Error interno del servicio"));
  }
}

StandinResponse StandinService::route(const StandinRequest &request) {
  const QStringList &segments = request.segments;
  // The root paths answer GET alone. "POST /health" fails this test, falls through to the "api"
  // check and gets 404, not the 405 that the route table gives for a wrong verb.
  const bool reading = request.method == QLatin1String("GET");
  if (segments == QStringList{QStringLiteral("health")} && reading)
    return StandinResponse::json(200,
                                 QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
  if (segments.size() == 2 && segments.first() == QLatin1String("media") && reading) {
    const std::optional<JsonStore::File> file = state_.store.file(segments.at(1));
    if (!file)
      return StandinResponse::detail(404, QStringLiteral("No se encontró el archivo"));
    return StandinResponse::bytes(file->contentType, file->bytes);
  }
  // Sits outside "/api", so it is answered without the bearer token check in routeApi.
  if (segments == QStringList{QStringLiteral("whatsapp"), QStringLiteral("connect")} && reading)
    return completeWhatsappSignup(state_, request);
  if (segments.isEmpty() || segments.first() != QLatin1String("api"))
    return StandinResponse::detail(404, QStringLiteral("No se encontró el recurso"));
  // The table's patterns do not include "api", so that segment is cut off: "/api/clubs/7/tabs" is
  // looked up as "clubs", "7", "tabs".
  return routeApi(request, segments.mid(1));
}

StandinResponse StandinService::routeApi(const StandinRequest &request,
                                         const QStringList &segments) {
  const ServiceRouteTable::Match match = routes_.find(request.method, segments);
  if (!match.route)
    return StandinResponse::detail(match.pathKnown ? 405 : 404,
                                   match.pathKnown ? QStringLiteral("Método no permitido")
                                                   : QStringLiteral("No se encontró el recurso"));

  RouteContext context{request, match.params, {}, {}};
  const RouteAccess access = match.route->access;
  // The order of the checks decides which error wins. A caller without a session gets 401 even if
  // the body is malformed, because parsing comes last. On a public route userId stays empty.
  if (access != RouteAccess::Public)
    context.userId = authenticate(request);
  // Needs the userId set just above and a "{clubId}" in the route's pattern. Routes that ask just
  // for a signed-in user skip this step.
  if (access == RouteAccess::ClubRead || access == RouteAccess::ClubWrite)
    checkClubAccess(context.userId, context.param(QStringLiteral("clubId")),
                    access == RouteAccess::ClubWrite);
  if (match.route->body == RouteBody::Json)
    context.body = parseJsonBody(request.body);
  return match.route->handler(context);
}

// Returns the user behind the bearer token, or throws 401 with a text that tells apart a missing
// header, a malformed one and a token that is unknown or expired.
QString StandinService::authenticate(const StandinRequest &request) const {
  const QByteArray header = request.header("authorization").trimmed();
  if (header.isEmpty())
    throw HttpError(401, QStringLiteral("Falta iniciar sesión"));
  const qsizetype space = header.indexOf(' ');
  // The scheme is matched in any letter case. For "Bearer abc" the space is at 6, so the first 6
  // characters are compared and the token starts at 7. The header was trimmed, so "Bearer" with
  // nothing after it has no space and is refused here.
  if (space < 0 || header.left(space).compare("bearer", Qt::CaseInsensitive) != 0)
    throw HttpError(401, QStringLiteral("Credenciales inválidas"));
  const std::optional<QString> userId =
      state_.auth.userForAccessToken(QString::fromLatin1(header.mid(space + 1).trimmed()));
  if (!userId)
    throw HttpError(401, QStringLiteral("La sesión venció o no es válida"));
  return *userId;
}

void StandinService::checkClubAccess(const QString &userId, const QString &clubId,
                                     bool writes) const {
  // Called for its failure, not its result: it runs before the role test, so an error it raises
  // wins over the 403 below.
  requireClub(state_.store, clubId);
  const bool allowed =
      writes ? state_.auth.canManage(userId, clubId) : state_.auth.hasRole(userId, clubId);
  if (!allowed)
    throw HttpError(403, QStringLiteral("No tenés permiso para hacer esto en este club"));
}
