/*
 * Registers the HTTP endpoints for creating, reading, changing and deleting a club, and for its
 * logo and icon. Handlers that take JSON read and check the body first, then change the club
 * through the shared record functions and mostly answer with the updated record. Errors take two
 * ways out: some handlers return a 409 or 422 response themselves, while a missing club or a name
 * taken at creation surfaces as a thrown HttpError. Images are either outside URLs or uploaded
 * files served under the media prefix, and that prefix decides whether replacing an image also
 * removes a stored file.
 */
#include "club_routes.h"

#include "body_reader.h"
#include "club_records.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString clubPattern = QStringLiteral("/clubs/{clubId}");

// Used both to build the URL of an upload and to recognise that URL later in dropOwnFile. The two
// uses have to agree, or replaced uploads would stay in the store.
QString mediaPrefix(const StandinState &state) {
  return state.publicBase + QStringLiteral("/media/");
}

// Fields the body does not set here, such as verificationStatus and the id, keep the defaults of
// NewClub, so a client cannot choose them.
StandinResponse createClubRoute(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  NewClub club;
  club.name = body.requiredFilledText(QStringLiteral("name"));
  club.city = body.requiredFilledText(QStringLiteral("city"));
  club.password = body.requiredFilledText(QStringLiteral("password"));
  club.timezone = body.optionalText(QStringLiteral("timezone")).value_or(defaultTimezone);
  club.instagram = body.textOrNull(QStringLiteral("instagram"));
  club.facebook = body.textOrNull(QStringLiteral("facebook"));
  club.whatsapp = body.textOrNull(QStringLiteral("whatsapp"));
  // The owner is the signed-in user of the request and not a value from the body, because
  // createClub makes this user the club's admin.
  club.ownerUserId = context.userId;
  return StandinResponse::json(201, createClub(state, club));
}

StandinResponse updateClub(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = context.param(QStringLiteral("clubId"));
  // Trimmed here because the value goes straight into the record, whereas createClub trims the
  // name itself.
  const QString name = body.requiredFilledText(QStringLiteral("name")).trimmed();
  const QString city = body.requiredFilledText(QStringLiteral("city"));
  const QString timezone = body.optionalText(QStringLiteral("timezone")).value_or(QString());
  // Passing the club's own id allows a change such as "Norte" to "NORTE", which would otherwise
  // collide with itself.
  if (clubNameTaken(state.store, name, clubId))
    return StandinResponse::detail(409, QStringLiteral("Ya existe un club con ese nombre"));
  // A timezone that is absent or only spaces is stored as the default, so leaving it out resets an
  // earlier choice and does not keep it.
  return StandinResponse::json(
      200, updateClubFields(state.store, clubId,
                            {{QStringLiteral("name"), name},
                             {QStringLiteral("city"), city},
                             {QStringLiteral("timezone"),
                              timezone.trimmed().isEmpty() ? defaultTimezone : timezone}}));
}

// All body fields are read before the first write, so a missing payment_mode cannot leave the
// policy half updated.
StandinResponse completeOnboarding(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = context.param(QStringLiteral("clubId"));
  const QJsonValue instagram = body.textOrNull(QStringLiteral("instagram"));
  const QJsonValue facebook = body.textOrNull(QStringLiteral("facebook"));
  const QJsonValue whatsapp = body.textOrNull(QStringLiteral("whatsapp"));
  const QString paymentMode = body.requiredFilledText(QStringLiteral("payment_mode"));
  const std::optional<QString> mpAccessToken = body.optionalText(QStringLiteral("mp_access_token"));
  const std::optional<QString> mpPublicKey = body.optionalText(QStringLiteral("mp_public_key"));
  const std::optional<qint64> deposit =
      body.optionalInteger(QStringLiteral("booking_deposit_cents"));

  // Starts from the stored policy so that the other settings, such as the cancellation cutoff,
  // survive when the document is written back.
  QJsonObject policy = clubDocument(state.store, clubId, QStringLiteral("policy"));
  policy.insert(QStringLiteral("payment_mode"), paymentMode);
  // Tests whether a deposit was sent, not its amount: a sent 0 is stored, while a missing field
  // keeps the stored value.
  if (deposit)
    policy.insert(QStringLiteral("booking_deposit_cents"), *deposit);
  state.store.setDocument(clubPath(clubId, QStringLiteral("policy")), policy);
  // Both values must be present for the provider document to be written. With just one of them,
  // the payment provider stays as it was and onboarding still completes.
  if (mpAccessToken && mpPublicKey) {
    // The access token is a credential of the club's own payment account: it is taken and
    // never kept or given back.
    state.store.setDocument(clubPath(clubId, QStringLiteral("payment-provider")),
                            {{QStringLiteral("club_id"), clubId},
                             {QStringLiteral("external_user_id"), QStringLiteral("mp-demo")},
                             {QStringLiteral("is_active"), true},
                             {QStringLiteral("public_key"), *mpPublicKey}});
  }
  // The three contact fields are always written, so a null here replaces a value given when the
  // club was created.
  return StandinResponse::json(200,
                               updateClubFields(state.store, clubId,
                                                {{QStringLiteral("instagram"), instagram},
                                                 {QStringLiteral("facebook"), facebook},
                                                 {QStringLiteral("whatsapp"), whatsapp},
                                                 {QStringLiteral("onboarding_completed"), true}}));
}

StandinResponse updateBrandColors(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QJsonArray colors = body.requiredArray(QStringLiteral("brand_colors"));
  // Every entry is checked before the update, so one number among the texts rejects the whole
  // list. An empty list passes and clears the colours.
  for (const QJsonValue &color : colors) {
    if (!color.isString())
      return StandinResponse::detail(
          422, QStringLiteral("El campo \"brand_colors\" debe ser una lista de textos"));
  }
  return StandinResponse::json(200, updateClubFields(state.store,
                                                     context.param(QStringLiteral("clubId")),
                                                     {{QStringLiteral("brand_colors"), colors}}));
}

// Forgets a file that an earlier upload of this stand-in left for the image being replaced.
void dropOwnFile(StandinState &state, const QJsonValue &url) {
  // Null and URLs outside this prefix are left alone, since no file in the store belongs to them.
  const QString prefix = mediaPrefix(state);
  // What follows the prefix is the name addFile returned: a URL ending in "/media/abc" under the
  // public base gives "abc".
  if (url.isString() && url.toString().startsWith(prefix))
    state.store.removeFile(url.toString().mid(prefix.size()));
}

// Adds the same three routes for one kind of image. "logo" gives the field "logo_url" and the
// paths /logo/url, /logo/upload and /logo below the club. The handlers copy key, which is local to
// this call, but hold state by reference, so state must outlive the route table.
void addImageRoutes(ServiceRouteTable &routes, StandinState &state, const QString &image) {
  const QString key = image + QStringLiteral("_url");
  routes.add(
      QStringLiteral("PUT"), clubPattern + QStringLiteral("/%1/url").arg(image),
      RouteAccess::ClubWrite, [&state, key](RouteContext &context) {
        const BodyReader body(context.body);
        const QString url = body.requiredText(key);
        const QString clubId = context.param(QStringLiteral("clubId"));
        // The old URL has to be read from the record before the update overwrites it. An unknown
        // club throws here, before any file is touched.
        dropOwnFile(state, requireClub(state.store, clubId).value(key));
        return StandinResponse::json(200, updateClubFields(state.store, clubId, {{key, url}}));
      });
  routes.add(
      QStringLiteral("POST"), clubPattern + QStringLiteral("/%1/upload").arg(image),
      RouteAccess::ClubWrite,
      [&state, key](RouteContext &context) {
        // Checked before the old image is dropped, so an empty upload leaves the current one in
        // place. The route is registered with a raw body, hence the bytes come from the request
        // and not through BodyReader.
        if (context.request.body.isEmpty())
          return StandinResponse::detail(422, QStringLiteral("La imagen llegó vacía"));
        const QString clubId = context.param(QStringLiteral("clubId"));
        dropOwnFile(state, requireClub(state.store, clubId).value(key));
        // Storing the URL with the media prefix is what lets a later replacement or delete find
        // this file again.
        const QString url = mediaPrefix(state) + state.store.addFile(context.request.body);
        return StandinResponse::json(200, updateClubFields(state.store, clubId, {{key, url}}));
      },
      RouteBody::Raw);
  routes.add(QStringLiteral("DELETE"), clubPattern + QStringLiteral("/%1").arg(image),
             RouteAccess::ClubWrite, [&state, key](RouteContext &context) {
               const QString clubId = context.param(QStringLiteral("clubId"));
               dropOwnFile(state, requireClub(state.store, clubId).value(key));
               // The field is set to null and not removed, the same state a newly created club
               // has.
               updateClubFields(state.store, clubId, {{key, QJsonValue::Null}});
               return StandinResponse::noContent();
             });
}

} // namespace

// Creating a club needs only a signed-in user, as there is no club id to check rights against yet.
// Reading one asks for ClubRead, and the routes that change an existing club ask for ClubWrite.
void addClubRoutes(ServiceRouteTable &routes, StandinState &state) {
  routes.add(QStringLiteral("POST"), QStringLiteral("/clubs"), RouteAccess::SignedIn,
             [&state](RouteContext &context) { return createClubRoute(state, context); });
  routes.add(QStringLiteral("GET"), clubPattern, RouteAccess::ClubRead,
             [&state](RouteContext &context) {
               return StandinResponse::json(
                   200, requireClub(state.store, context.param(QStringLiteral("clubId"))));
             });
  routes.add(QStringLiteral("PUT"), clubPattern, RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updateClub(state, context); });
  routes.add(QStringLiteral("DELETE"), clubPattern, RouteAccess::ClubWrite,
             [&state](RouteContext &context) {
               deleteClub(state, context.param(QStringLiteral("clubId")));
               return StandinResponse::noContent();
             });
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/onboarding"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return completeOnboarding(state, context); });
  routes.add(QStringLiteral("PATCH"), clubPattern + QStringLiteral("/visibility"),
             RouteAccess::ClubWrite, [&state](RouteContext &context) {
               const BodyReader body(context.body);
               const bool visible = body.requiredBool(QStringLiteral("is_visible"));
               return StandinResponse::json(
                   200, updateClubFields(state.store, context.param(QStringLiteral("clubId")),
                                         {{QStringLiteral("is_visible"), visible}}));
             });
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/brand-colors"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updateBrandColors(state, context); });
  // The names must match the logo_url and icon_url fields that createClub puts in the record.
  addImageRoutes(routes, state, QStringLiteral("logo"));
  addImageRoutes(routes, state, QStringLiteral("icon"));
}
